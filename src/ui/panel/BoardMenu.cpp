#include "BoardMenu.h"

#include "Color.h"
#include "DestructiveMenuStyle.h"
#include "PanelModel.h"
#include "Symbols.h"
#include "ClipStore.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("BoardMenu", text);
}

} // namespace

QMenu* BoardMenu::create(PanelModel& model, const BoardRef& board, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addAction(translated("Umbenennen"), [&model, board] { model.beginRename(board); });
    QMenu* colors = menu->addMenu(translated("Farbe"));
    for (const QString& hex : Pinboard::palette) {
        // The symbol is the colour's swatch.
        colors->addAction(Symbols::icon(colorSymbol(board->colorHex(), hex), Color(hex)), hex, [&model, board, hex] {
            board->setColorHex(hex);
            model.store().save();
        });
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(translated("Pinnwand löschen"), [&model, board] { model.deleteBoard(board); });
    DestructiveMenuStyle::markDestructive(*remove);
    DestructiveMenuStyle::apply(*menu);
    return menu;
}

QString BoardMenu::colorSymbol(const QString& boardColor, const QString& entry)
{
    return boardColor == entry ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle.fill");
}
