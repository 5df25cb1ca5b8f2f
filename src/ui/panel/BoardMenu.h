#pragma once

#include "Pinboard.h"

class PanelModel;
class QMenu;
class QWidget;

// The context menu of a pinboard chip: rename, recolour from the palette
// (each colour shown as its text and a swatch, the board's colour marked),
// delete.
namespace BoardMenu {

// A new menu for `board`, owned by `parent`.
QMenu* create(PanelModel& model, const BoardRef& board, QWidget* parent);

// The symbol of a palette entry in the "Farbe" submenu: a check mark when
// the board's colour is exactly the entry's text, else a plain dot.
QString colorSymbol(const QString& boardColor, const QString& entry);

} // namespace BoardMenu
