#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Colours and fonts of the panel's widgets, and the palette changes that
// give them to widgets. The panel's surface is the dark heads-up material of
// VisualEffectBackground, so everything on it uses the dark appearance:
// light labels, dark card and editor backgrounds. Sizes are logical pixels,
// the unit the panel's layout is measured in.
namespace PanelStyle {

// The label colour at full strength, and at `opacity` (0…1).
QColor primary(qreal opacity = 1.0);
// The dimmed label colour of secondary texts and symbols.
QColor secondary();
// Behind texts: the cards and the text editor's text area.
QColor textBackground();
// The text editor's box.
QColor windowBackground();
// The selection border and the prominent button.
QColor accent();
// Texts and symbols on a coloured fill (the card headers, the prominent
// button) and in the pinboard name field: white.
QColor onColor();

// How much larger than its design the panel is drawn (TextScale).
qreal textScale();
// The interface font at `pixelSize` of the design, grown by textScale().
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
// The interface font at `pixelSize` as it is: cards are drawn at their
// design size and scaled as a whole.
QFont cardFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// `size` of the design, grown by textScale().
int scaled(int size);

// A label showing `text` in `font` and `color`.
QLabel* label(const QString& text, const QFont& font, const QColor& color);
// Clears the background of `widget`: the panel's surface shows through.
void makeTransparent(QWidget& widget);

} // namespace PanelStyle
