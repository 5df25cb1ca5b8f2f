#include "CardMenu.h"

#include "DestructiveMenuStyle.h"
#include "PanelModel.h"
#include "ClipStore.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CardMenu", text);
}

void paste(PanelModel& model, const ClipRef& item, bool plainText)
{
    if (model.onPaste)
        model.onPaste(item, plainText);
}

void addKindEntry(QMenu& menu, PanelModel& model, const ClipRef& item)
{
    // A raw kind that names no kind reads as text.
    switch (item->kind()) {
    case ClipKind::text:
        menu.addAction(translated("Bearbeiten …"), [&model, item] { model.beginEditText(item); });
        break;
    case ClipKind::link:
        menu.addAction(translated("Im Browser öffnen"), [&model, item] { model.open(item); });
        break;
    case ClipKind::file:
        menu.addAction(translated("Im Dateimanager zeigen"), [&model, item] { model.open(item); });
        break;
    case ClipKind::image:
        if (item->recognition() == ClipItem::Recognition::found) {
            menu.addAction(translated("Erkannten Text kopieren"), [&model, item] {
                const std::optional<QString> text = item->recognizedText();
                if (text && model.onCopyText)
                    model.onCopyText(*text);
            });
        }
        break;
    case ClipKind::color:
        break;
    }
}

void addPinMenu(QMenu& menu, PanelModel& model, const ClipRef& item)
{
    QMenu* pin = menu.addMenu(translated("Anheften an"));
    for (const BoardRef& board : model.boards()) {
        QAction* entry = pin->addAction(board->name(), [&model, item, board] {
            item->setPinboard(board);
            model.store().save();
        });
        entry->setEnabled(item->pinboardId() != board->id());
    }
    if (!model.boards().isEmpty())
        pin->addSeparator();
    pin->addAction(translated("Neue Pinnwand …"), [&model, item] { model.pinToNewBoard(item); });
}

} // namespace

QMenu* CardMenu::create(PanelModel& model, const ClipRef& item, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addAction(translated("Einfügen"), [&model, item] { paste(model, item, false); });
    // An image has no text form to paste.
    if (item->kind() != ClipKind::image)
        menu->addAction(translated("Als reinen Text einfügen"), [&model, item] { paste(model, item, true); });
    menu->addAction(translated("Kopieren"), [&model, item] {
        if (model.onCopy)
            model.onCopy(item);
    });
    addKindEntry(*menu, model, item);
    menu->addSeparator();
    addPinMenu(*menu, model, item);
    if (item->pinboard()) {
        menu->addAction(translated("Loslösen"), [&model, item] {
            item->setPinboard(nullptr);
            model.store().save();
        });
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(translated("Löschen"), [&model, item] { model.store().deleteItem(item); });
    DestructiveMenuStyle::markDestructive(*remove);
    DestructiveMenuStyle::apply(*menu);
    return menu;
}
