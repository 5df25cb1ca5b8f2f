#include "support/PanelFixture.h"
#include "CardListModel.h"

#include <QSignalSpy>

#include <ostream>

namespace {

ClipItem::Content content(ClipKind kind, const std::optional<QString>& text,
                          const std::optional<QString>& appName = std::nullopt, const QStringList& paths = {})
{
    ClipItem::Content c;
    c.kind = kind;
    c.text = text;
    c.sourceAppName = appName;
    c.filePaths = paths;
    return c;
}

struct SearchCase {
    const char* what;
    QString query;
    QStringList expected;
};

void PrintTo(const SearchCase& search, std::ostream* out)
{
    *out << search.what;
}

// A history of clips that differ in what a search could find them by.
class PanelSearchTest : public PanelFixture, public ::testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        add("straße", content(ClipKind::text, QStringLiteral("Straße nach Köln")));
        add("café", content(ClipKind::text, QStringLiteral("café au lait")));
        add("fullwidth", content(ClipKind::text, QStringLiteral("ＡＢＣ breit")));
        add("notes", content(ClipKind::text, QStringLiteral("Release NOTES"), QStringLiteral("Texteditor")));
        add("image", content(ClipKind::image, std::nullopt, QStringLiteral("Firefox")));
        add("file", content(ClipKind::file, std::nullopt, std::nullopt, {QStringLiteral("/home/u/Reports/Quartal.pdf")}));
        add("link", content(ClipKind::link, QStringLiteral("https://example.org/Bildung")));
        const ClipRef odd = add("unknown kind", content(ClipKind::text, QStringLiteral("zzz")));
        odd->setKindRaw(QStringLiteral("sticker"));
        add("long", content(ClipKind::text, QString(5000, u'x') + QStringLiteral(" needle")));
        store->save();
    }

    ClipRef add(const char* name, const ClipItem::Content& c)
    {
        // Each clip is a minute newer than the one before.
        const ClipRef clip = addClip(c, 3600 - 60 * names.size());
        names.insert(clip.get(), QString::fromUtf8(name));
        return clip;
    }

    QStringList listedNames() const
    {
        QStringList result;
        for (const ClipRef& clip : model->items())
            result.append(names.value(clip.get()));
        return result;
    }

    QHash<const ClipItem*, QString> names;
};

TEST_P(PanelSearchTest, FindsClipsByTextAppKindTitleAndFileName)
{
    model->setSearch(GetParam().query);
    EXPECT_EQ(listedNames(), GetParam().expected);
}

const QStringList everything{"long", "unknown kind", "link", "file", "image", "notes", "fullwidth", "café", "straße"};

INSTANTIATE_TEST_SUITE_P(Queries, PanelSearchTest, ::testing::Values(
    SearchCase{"sharp s matches double s", QStringLiteral("STRASSE"), {"straße"}},
    SearchCase{"sharp s matches itself", QStringLiteral("straße"), {"straße"}},
    SearchCase{"umlaut in upper case", QStringLiteral("KÖLN"), {"straße"}},
    SearchCase{"missing umlaut finds nothing", QStringLiteral("koln"), {}},
    SearchCase{"missing accent finds nothing", QStringLiteral("cafe"), {}},
    SearchCase{"accent in upper case", QStringLiteral("CAFÉ"), {"café"}},
    SearchCase{"decomposed accent", QStringLiteral("cafe\u0301"), {"café"}},
    SearchCase{"narrow letters miss wide ones", QStringLiteral("abc"), {}},
    SearchCase{"wide letters in lower case", QStringLiteral("ａｂｃ"), {"fullwidth"}},
    SearchCase{"image title and a text", QStringLiteral("bild"), {"link", "image"}},
    SearchCase{"application name", QStringLiteral("firefox"), {"image"}},
    SearchCase{"file name", QStringLiteral("quartal"), {"file"}},
    SearchCase{"folder of a file", QStringLiteral("reports"), {}},
    SearchCase{"file title", QStringLiteral("datei"), {"file"}},
    SearchCase{"text title, also for an unknown kind", QStringLiteral("text"),
               {"long", "unknown kind", "notes", "fullwidth", "café", "straße"}},
    SearchCase{"inner space", QStringLiteral("e n"), {"notes", "straße"}},
    SearchCase{"end of a long text", QStringLiteral("NEEDLE"), {"long"}},
    SearchCase{"one letter", QStringLiteral("z"), {"unknown kind"}},
    SearchCase{"surrounding white space", QStringLiteral(" \tnotes \n"), {"notes"}},
    SearchCase{"only spaces", QStringLiteral("   "), everything}));

TEST_F(PanelFixture, SearchResetsSelectionOnlyWhenTheTextChanges)
{
    for (int i = 0; i < 4; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i);
    model->setSelectedIndex(3);
    QSignalSpy reloads(model.get(), &PanelModel::itemsChanged);

    model->setSearch(QStringLiteral("  "));
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_EQ(model->items().size(), 4);
    EXPECT_EQ(reloads.count(), 1);

    model->setSelectedIndex(2);
    model->setSearch(QStringLiteral("  "));
    EXPECT_EQ(model->selectedIndex(), 2);
    EXPECT_EQ(reloads.count(), 1);
}

// A history of numbered entries, the first the oldest.
class PanelEntriesTest : public PanelFixture {
protected:
    // Adds `count` entries and returns the texts holding `digit`, newest
    // first.
    QStringList addEntries(int count, QChar digit)
    {
        QStringList holding;
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("Eintrag %1").arg(i, 3, 10, QLatin1Char('0'));
            addText(text, 1000 - i);
            if (text.contains(digit))
                holding.prepend(text);
        }
        return holding;
    }
};

// A search of a long history shows its first cards at once and appends the
// rest in idle time, as rows of the strip's list; typing on starts afresh.
TEST_F(PanelEntriesTest, HistorySearchAppendsWhatItFindsAfterTheFirstCards)
{
    QStringList expected = addEntries(200, u'1');
    CardListModel cards(*model);
    QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
    const auto searchUntilDone = [&] {
        QDeadlineTimer limit(5000);
        while (listed() != expected && !limit.hasExpired())
            QCoreApplication::processEvents();
    };

    model->setSearch(QStringLiteral("eintrag"));
    EXPECT_GE(model->items().size(), 9) << "the cards Strg+1 to Strg+9 choose";
    EXPECT_LT(model->items().size(), 200);
    model->setSearch(QStringLiteral("1"));
    searchUntilDone();
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(cards.rowCount(), expected.size());
    ASSERT_FALSE(inserted.isEmpty());
    EXPECT_EQ(inserted.last().at(2).toInt(), expected.size() - 1);

    // A change of the store while the rest is found starts the search again.
    model->setSearch(QStringLiteral("eintrag"));
    store->updateText(model->items().first(), QStringLiteral("Umbenannt"));
    expected.clear();
    for (const ClipRef& clip : store->allItems()) {
        if (clip->text()->contains(QStringLiteral("Eintrag")))
            expected.append(*clip->text());
    }
    searchUntilDone();
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(cards.rowCount(), expected.size());
}

// A search that has not found its first cards in time shows what it has;
// a choice by keyboard still reaches the cards it will show.
TEST_F(PanelEntriesTest, KeysReachCardsASlowSearchHasNotShownYet)
{
    const QStringList expected = addEntries(30, u'3');
    model->firstSearchMs = 0;
    QSignalSpy searching(model.get(), &PanelModel::searchingChanged);

    model->setSearch(QStringLiteral("3"));
    EXPECT_TRUE(model->searching());
    EXPECT_LT(model->items().size(), expected.size());
    const ClipRef second = model->itemAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), expected.at(1));
    EXPECT_EQ(model->itemAt(int(expected.size())), nullptr);
    EXPECT_FALSE(model->searching());
    EXPECT_EQ(searching.count(), 2);
    EXPECT_EQ(listed(), expected);
}

// The kept search forms must follow edits of the clips.
TEST_F(PanelFixture, SearchSeesChangedTextsAndAppNames)
{
    const ClipRef clip = addText(QStringLiteral("old words"));
    model->setSearch(QStringLiteral("old"));
    ASSERT_EQ(model->items().size(), 1);

    store->updateText(clip, QStringLiteral("new words"));
    EXPECT_TRUE(model->items().isEmpty());
    model->setSearch(QStringLiteral("new"));
    EXPECT_EQ(model->items().size(), 1);

    // Copying the same text again from another application renames the source.
    store->add(textClip(QStringLiteral("new words"), QStringLiteral("org.kde.kate"), QStringLiteral("Kate")));
    model->setSearch(QStringLiteral("kate"));
    EXPECT_EQ(model->items().size(), 1);
}

TEST_F(PanelFixture, BoardListsItsClipsNewestFirstAndEqualTimesInBoardOrder)
{
    const BoardRef board = store->createPinboard(QStringLiteral("A"));
    const ClipRef old = addText(QStringLiteral("old"), 300);
    const ClipRef newer = addText(QStringLiteral("newer"), 100);
    const ClipRef twinA = addText(QStringLiteral("twin a"), 200);
    const ClipRef twinB = addText(QStringLiteral("twin b"), 200);
    addText(QStringLiteral("not pinned"), 0);
    for (const ClipRef& clip : {twinB, old, twinA, newer})
        clip->setPinboard(board);
    store->save();

    model->setSelectedBoardID(board->id());
    EXPECT_EQ(listed(), (QStringList{"newer", "twin b", "twin a", "old"}));
    model->setSearch(QStringLiteral("twin"));
    EXPECT_EQ(listed(), (QStringList{"twin b", "twin a"}));
}

TEST_F(PanelFixture, VanishedBoardReturnsToTheHistory)
{
    addText(QStringLiteral("history clip"));
    const BoardRef board = store->createPinboard(QStringLiteral("A"));
    model->setSelectedBoardID(board->id());
    model->setSelectedIndex(0);
    ASSERT_TRUE(model->items().isEmpty());

    // Deleted behind the model's back, as by another computer.
    store->deletePinboard(board);
    EXPECT_EQ(model->selectedBoardID(), std::nullopt);
    EXPECT_EQ(listed(), QStringList{"history clip"});
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_TRUE(model->boards().isEmpty());
}

TEST_F(PanelFixture, CycleBoardRingWrapsBothWays)
{
    const BoardRef a = store->createPinboard(QStringLiteral("A"));
    now = now.addSecs(1);
    const BoardRef b = store->createPinboard(QStringLiteral("B"));
    const std::optional<QUuid> history;
    const struct {
        int step;
        std::optional<QUuid> expected;
    } steps[] = {{+1, a->id()}, {+1, b->id()}, {+1, history}, {-1, b->id()}, {-1, a->id()}, {-1, history}, {+3, history}, {-2, a->id()}};
    for (const auto& step : steps) {
        model->cycleBoard(step.step);
        EXPECT_EQ(model->selectedBoardID(), step.expected) << step.step;
    }
}

TEST_F(PanelFixture, CycleBoardWithoutBoardsStaysOnTheHistoryWithoutReloading)
{
    addText(QStringLiteral("a"));
    QSignalSpy reloads(model.get(), &PanelModel::itemsChanged);
    model->cycleBoard(+1);
    model->cycleBoard(-1);
    EXPECT_EQ(model->selectedBoardID(), std::nullopt);
    EXPECT_EQ(reloads.count(), 0);
}

TEST_F(PanelFixture, MoveSelectionStopsAtBothEnds)
{
    for (int i = 0; i < 3; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i);
    const struct {
        int step;
        int expected;
    } moves[] = {{-1, 0}, {+1, 1}, {+1, 2}, {+1, 2}, {+5, 2}, {-1, 1}, {-9, 0}};
    for (const auto& move : moves) {
        model->moveSelection(move.step);
        EXPECT_EQ(model->selectedIndex(), move.expected) << move.step;
    }
}

TEST_F(PanelFixture, MoveSelectionWithoutCardsChangesNothing)
{
    model->moveSelection(+1);
    model->moveSelection(-1);
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_EQ(model->selectedItem(), nullptr);
}

TEST_F(PanelFixture, ReloadKeepsTheSelectionOnTheList)
{
    QList<ClipRef> clips;
    for (int i = 0; i < 4; ++i)
        clips.append(addText(QStringLiteral("clip %1").arg(i), 10 - i));
    model->setSelectedIndex(3);
    store->deleteItem(clips[0]);
    EXPECT_EQ(model->selectedIndex(), 2);
    EXPECT_EQ(model->selectedItem(), clips[1]);
    store->clearHistory();
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_EQ(model->selectedItem(), nullptr);
}

TEST_F(PanelFixture, StoreChangesReloadOnlyWhileVisible)
{
    model->isVisible = false;
    addText(QStringLiteral("while hidden"));
    EXPECT_TRUE(model->items().isEmpty());
    show();
    EXPECT_EQ(listed(), QStringList{"while hidden"});
}

TEST_F(PanelFixture, ReopeningKeepsTheBoardAndResetsSearchSelectionAndEditing)
{
    const BoardRef board = store->createPinboard(QStringLiteral("A"));
    for (int i = 0; i < 3; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i)->setPinboard(board);
    store->save();
    model->setSelectedBoardID(board->id());
    model->setSearch(QStringLiteral("clip"));
    model->setSelectedIndex(2);
    model->beginRename(board);
    model->beginEditText(model->items().first());

    model->isVisible = false;
    show();
    EXPECT_EQ(model->selectedBoardID(), board->id());
    EXPECT_EQ(model->search(), QString());
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_EQ(model->editing(), std::nullopt);
    EXPECT_EQ(model->editingItem(), nullptr);
    EXPECT_EQ(model->items().size(), 3);
}

TEST_F(PanelFixture, OpenClosesThePanelFirstThenOpensWebLinksAndShowsFiles)
{
    // How many requests had reached the desktop at each close.
    QList<qsizetype> requestsAtClose;
    model->onClose = [&] { requestsAtClose.append(browser.opened.size() + fileManager.revealed.size()); };

    model->open(addClip(content(ClipKind::link, QStringLiteral("https://example.org/a b"))));
    model->open(addClip(content(ClipKind::link, QStringLiteral("https://example.org/page"))));
    model->open(addClip(content(ClipKind::link, QStringLiteral("file:///usr/bin/xterm"))));
    model->open(addClip(content(ClipKind::file, QStringLiteral("/tmp/a\n/tmp/b c"), std::nullopt,
                                {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b c")})));
    model->open(addClip(content(ClipKind::text, QStringLiteral("https://example.org/text"))));

    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/page"))});
    ASSERT_EQ(fileManager.revealed.size(), 1);
    EXPECT_EQ(fileManager.revealed[0],
              (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b c"))}));
    EXPECT_EQ(requestsAtClose, (QList<qsizetype>{0, 0, 1, 1, 2}));
}

} // namespace
