#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

// The head of Paxlet's own dialogs and alerts: the application icon at the
// size they show it, and their titles in bold.
namespace DialogHeader {

// The application icon, 64 × 64.
QPixmap iconPixmap();
// A label showing the icon, placed in its cell by `alignment`.
QLabel* icon(Qt::Alignment alignment);
// A label in the bold font, `scale` times the normal size.
QLabel* title(const QString& text, qreal scale = 1.0);

} // namespace DialogHeader
