#pragma once

#include "ClipItem.h"

class PanelModel;
class QMenu;
class QWidget;

// The context menu of a card: paste, paste as plain text, copy, the kind's
// own action (edit a text, open a link, show files, copy the text recognised
// in an image), pin to a board or a new one, unpin, delete. Every entry acts at once through the panel model, its
// callbacks or the store.
namespace CardMenu {

// A new menu for `item`, owned by `parent`.
QMenu* create(PanelModel& model, const ClipRef& item, QWidget* parent);

} // namespace CardMenu
