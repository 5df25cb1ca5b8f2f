#include "PanelViewFixture.h"

#include "BoardMenu.h"
#include "CardMenu.h"
#include "DestructiveMenuStyle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <cstdlib>

namespace {

// The entries of a menu: texts, "-" for separators, and "(off)" after a
// disabled entry.
QStringList entries(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            result.append(QStringLiteral("-"));
        else
            result.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return result;
}

QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

class PanelMenus : public PanelViewFixture {
protected:
    std::unique_ptr<QMenu> cardMenu(const ClipRef& item)
    {
        return std::unique_ptr<QMenu>(CardMenu::create(*model, item, nullptr));
    }

};

TEST_F(PanelMenus, CardMenuEntriesPerKindAndPinState)
{
    const QString paste = QStringLiteral("Einfügen");
    const QString plain = QStringLiteral("Als reinen Text einfügen");
    const QString copy = QStringLiteral("Kopieren");
    const QString pin = QStringLiteral("Anheften an");
    const QString remove = QStringLiteral("Löschen");
    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"));

    ClipRef unknown = addClip(content(ClipKind::text, QStringLiteral("roh")));
    unknown->setKindRaw(QStringLiteral("sound"));
    const ClipRef recognized = addImage(QSize(40, 20));
    store->recordRecognition(recognized, QStringLiteral("Rechnung"));
    const ClipRef nothingFound = addImage(QSize(50, 20));
    store->recordRecognition(nothingFound, QString());
    struct Case {
        ClipRef item;
        bool pinned;
        QStringList expected;
    } cases[] = {
        {addClip(content(ClipKind::text, QStringLiteral("t"))), false,
         {paste, plain, copy, QStringLiteral("Bearbeiten …"), "-", pin, "-", remove}},
        {unknown, false, {paste, plain, copy, QStringLiteral("Bearbeiten …"), "-", pin, "-", remove}},
        {addClip(content(ClipKind::link, QStringLiteral("https://example.org"))), false,
         {paste, plain, copy, QStringLiteral("Im Browser öffnen"), "-", pin, "-", remove}},
        {addFiles({QStringLiteral("/tmp/a")}), false,
         {paste, plain, copy, QStringLiteral("Im Dateimanager zeigen"), "-", pin, "-", remove}},
        {addImage(QSize(20, 10)), false, {paste, copy, "-", pin, "-", remove}},
        {recognized, false, {paste, copy, QStringLiteral("Erkannten Text kopieren"), "-", pin, "-", remove}},
        {addImage(QSize(30, 10)), true, {paste, copy, "-", pin, QStringLiteral("Loslösen"), "-", remove}},
        {nothingFound, false, {paste, copy, "-", pin, "-", remove}},
        {addClip(content(ClipKind::color, QStringLiteral("#FFFFFF"))), true,
         {paste, plain, copy, "-", pin, QStringLiteral("Loslösen"), "-", remove}},
    };
    for (Case& test : cases) {
        if (test.pinned)
            test.item->setPinboard(board);
        EXPECT_EQ(entries(*cardMenu(test.item)), test.expected) << test.item->kindRaw().toStdString();
    }
}

TEST_F(PanelMenus, PinSubmenuListsBoardsAndDisablesTheCurrentOne)
{
    const ClipRef clip = addText(QStringLiteral("x"));
    auto menu = cardMenu(clip);
    EXPECT_EQ(entries(*entry(*menu, QStringLiteral("Anheften an"))->menu()), QStringList{"Neue Pinnwand …"});

    const BoardRef work = store->createPinboard(QStringLiteral("Arbeit"));
    const BoardRef home = store->createPinboard(QStringLiteral("Zuhause"));
    model->reload();
    clip->setPinboard(home);
    menu = cardMenu(clip);
    QMenu* pin = entry(*menu, QStringLiteral("Anheften an"))->menu();
    EXPECT_EQ(entries(*pin), (QStringList{"Arbeit", "Zuhause (off)", "-", "Neue Pinnwand …"}));

    // Choosing another board moves the clip there and saves.
    QSignalSpy saved(store.get(), &ClipStore::clipStoreChanged);
    entry(*pin, QStringLiteral("Arbeit"))->trigger();
    EXPECT_EQ(clip->pinboard(), work);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(PanelMenus, CardMenuActionsReachModelCallbacksAndStore)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"));
    const ClipRef clip = addText(QStringLiteral("hallo"));
    clip->setPinboard(board);
    store->save();
    QList<std::pair<ClipRef, bool>> pasted;
    QList<ClipRef> copied;
    model->onPaste = [&](const ClipRef& item, bool plainText) { pasted.append({item, plainText}); };
    model->onCopy = [&](const ClipRef& item) { copied.append(item); };

    auto menu = cardMenu(clip);
    entry(*menu, QStringLiteral("Einfügen"))->trigger();
    entry(*menu, QStringLiteral("Als reinen Text einfügen"))->trigger();
    entry(*menu, QStringLiteral("Kopieren"))->trigger();
    EXPECT_EQ(pasted, (QList<std::pair<ClipRef, bool>>{{clip, false}, {clip, true}}));
    EXPECT_EQ(copied, QList<ClipRef>{clip});

    entry(*menu, QStringLiteral("Bearbeiten …"))->trigger();
    EXPECT_EQ(model->editingItem(), clip);
    model->setEditingItem(nullptr);

    entry(*menu, QStringLiteral("Loslösen"))->trigger();
    EXPECT_EQ(clip->pinboard(), nullptr);

    entry(*menu, QStringLiteral("Löschen"))->trigger();
    EXPECT_TRUE(store->allItems().isEmpty());

    QStringList copiedTexts;
    model->onCopyText = [&](const QString& text) { copiedTexts.append(text); };
    const ClipRef image = addImage(QSize(40, 20));
    store->recordRecognition(image, QStringLiteral("Rechnung 4711\nBetrag"));
    entry(*cardMenu(image), QStringLiteral("Erkannten Text kopieren"))->trigger();
    EXPECT_EQ(copiedTexts, QStringList{QStringLiteral("Rechnung 4711\nBetrag")});
}

TEST_F(PanelMenus, NewBoardFromCardMenuPinsAndOpensTheNameField)
{
    const ClipRef clip = addText(QStringLiteral("x"));
    auto menu = cardMenu(clip);
    entry(*entry(*menu, QStringLiteral("Anheften an"))->menu(), QStringLiteral("Neue Pinnwand …"))->trigger();
    ASSERT_NE(clip->pinboard(), nullptr);
    EXPECT_EQ(model->editing(), BoardEditing::rename(clip->pinboard()->id()));
}

TEST_F(PanelMenus, BoardMenuRenamesRecoloursAndDeletes)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"), Pinboard::palette.at(2));
    model->reload();
    std::unique_ptr<QMenu> menu(BoardMenu::create(*model, board, nullptr));
    EXPECT_EQ(entries(*menu), (QStringList{"Umbenennen", "Farbe", "-", "Pinnwand löschen"}));
    QMenu* colors = entry(*menu, QStringLiteral("Farbe"))->menu();
    EXPECT_EQ(entries(*colors), Pinboard::palette);

    entry(*colors, Pinboard::palette.at(5))->trigger();
    EXPECT_EQ(board->colorHex(), Pinboard::palette.at(5));

    entry(*menu, QStringLiteral("Umbenennen"))->trigger();
    EXPECT_EQ(model->editing(), BoardEditing::rename(board->id()));
    EXPECT_EQ(model->nameDraft(), QStringLiteral("Arbeit"));

    entry(*menu, QStringLiteral("Pinnwand löschen"))->trigger();
    EXPECT_TRUE(store->pinboards().isEmpty());
}

// How many pixels of an entry's row are clearly the colour `color`.
int pixelsOf(QMenu& menu, const QString& text, const QColor& color)
{
    menu.adjustSize();
    const QImage picture = menu.grab().toImage();
    const QRect row = menu.actionGeometry(entry(menu, text)) & picture.rect();
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) < 60)
                ++count;
        }
    }
    return count;
}

TEST_F(PanelMenus, DestructiveEntriesAreWrittenInTheNegativeColour)
{
    const QColor red = DestructiveMenuStyle::negativeColor();
    EXPECT_EQ(red, QColor(218, 68, 83)) << "without a KDE colour scheme";

    auto menu = cardMenu(addText(QStringLiteral("hallo")));
    EXPECT_GT(pixelsOf(*menu, QStringLiteral("Löschen"), red), 10);
    EXPECT_EQ(pixelsOf(*menu, QStringLiteral("Einfügen"), red), 0);
    EXPECT_EQ(pixelsOf(*menu, QStringLiteral("Kopieren"), red), 0);

    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"), Pinboard::palette.at(0));
    model->reload();
    std::unique_ptr<QMenu> boards(BoardMenu::create(*model, board, nullptr));
    EXPECT_GT(pixelsOf(*boards, QStringLiteral("Pinnwand löschen"), red), 10);
    EXPECT_EQ(pixelsOf(*boards, QStringLiteral("Umbenennen"), red), 0);
}

TEST(NegativeColor, FromTheKdeColourSchemeWhenThereIsOne)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* line;
        QColor color;
    } cases[] = {
        {"ForegroundNegative=191,3,3", QColor(191, 3, 3)},
        {"ForegroundNegative=300,3,3", QColor(218, 68, 83)},
        {"ForegroundNegative=rot", QColor(218, 68, 83)},
        {"ForegroundNormal=1,2,3", QColor(218, 68, 83)},
    };
    QDateTime written = QDateTime::currentDateTime();
    for (const auto& [line, color] : cases) {
        QFile file(QDir(folder).filePath(QStringLiteral("kdeglobals")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[Colors:Window]\n") + line + "\n");
        // Settings files are read again only when their time changed.
        file.flush();
        written = written.addSecs(2);
        file.setFileTime(written, QFileDevice::FileModificationTime);
        file.close();
        EXPECT_EQ(DestructiveMenuStyle::negativeColor(), color) << line;
    }
}

TEST(BoardMenuColors, ExactlyThePaletteColourOfTheBoardIsChecked)
{
    auto checked = [](const QString& boardColor) {
        QStringList result;
        for (const QString& hex : Pinboard::palette) {
            if (BoardMenu::colorSymbol(boardColor, hex) == QStringLiteral("checkmark.circle.fill"))
                result.append(hex);
        }
        return result;
    };
    EXPECT_EQ(checked(Pinboard::palette.at(3)), QStringList{Pinboard::palette.at(3)});
    EXPECT_EQ(checked(Pinboard::palette.at(3).toLower()), QStringList());
    EXPECT_EQ(checked(QStringLiteral("#123456")), QStringList());
    EXPECT_EQ(BoardMenu::colorSymbol(QStringLiteral("#123456"), Pinboard::palette.at(0)), QStringLiteral("circle.fill"));
}

} // namespace
