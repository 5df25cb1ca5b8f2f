#include "PanelViewFixture.h"
#include "support/SpinUntil.h"

#include "BoardChip.h"
#include "CardDelegate.h"
#include "CardStrip.h"
#include "CardView.h"
#include "ChipRow.h"
#include "PanelStyle.h"
#include "SearchBox.h"
#include "TextEditorOverlay.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using Field = PanelView::Field;

class PanelViewTest : public PanelViewFixture {
protected:
    QListView& cards() { return *view->content()->cardList(); }

    QPoint cardCentre(int row)
    {
        return cards().visualRect(cards().model()->index(row, 0)).center();
    }

    QStringList chipTitles()
    {
        QStringList titles;
        for (const BoardChip* chip : view->chipRow()->chips())
            titles.append(chip->text() + (chip->isSelected() ? QStringLiteral("*") : QString()));
        return titles;
    }
};

TEST(EmptyMessage, ChosenBySearchThenByList)
{
    const struct {
        QString search;
        bool boardSelected;
        QString message;
    } cases[] = {
        {QStringLiteral("foo"), false, QStringLiteral("Keine Treffer für „foo“")},
        {QStringLiteral("foo"), true, QStringLiteral("Keine Treffer für „foo“")},
        {QStringLiteral("  "), false, QStringLiteral("Keine Treffer für „  “")},
        {QString(), false, QStringLiteral("Noch nichts kopiert.\nKopiere etwas mit Strg+C, es erscheint dann hier.")},
        {QString(), true, QStringLiteral("Diese Pinnwand ist leer.\nRechtsklick auf einen Eintrag → „Anheften an“.")},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CardStrip::emptyMessage(test.search, test.boardSelected), test.message) << test.search.toStdString();
}

TEST_F(PanelViewTest, ShowsTheEmptyStateOrTheCards)
{
    showView();
    EXPECT_FALSE(view->content()->showsCards());
    EXPECT_EQ(view->content()->shownMessage(),
              QStringLiteral("Noch nichts kopiert.\nKopiere etwas mit Strg+C, es erscheint dann hier."));

    addText(QStringLiteral("hallo"));
    processEvents();
    EXPECT_TRUE(view->content()->showsCards());
    EXPECT_EQ(cards().model()->rowCount(), 1);

    model->setSearch(QStringLiteral("xyz"));
    EXPECT_EQ(view->content()->shownMessage(), QStringLiteral("Keine Treffer für „xyz“"));

    model->setSearch(QString());
    const BoardRef board = store->createPinboard(QStringLiteral("Leer"));
    model->setSelectedBoardID(board->id());
    EXPECT_EQ(view->content()->shownMessage(),
              QStringLiteral("Diese Pinnwand ist leer.\nRechtsklick auf einen Eintrag → „Anheften an“."));
}

// While a search still runs, an empty list is no answer yet: the strip
// shows nothing until the search either finds cards or ends.
TEST_F(PanelViewTest, AnUnfinishedSearchShowsNoEmptyStateText)
{
    addText(QStringLiteral("Spaten"), 10);
    addText(QStringLiteral("Apfel"));
    showView();
    model->firstSearchMs = 0;
    const auto searchFor = [&](const QString& query) {
        model->setSearch(query);
        EXPECT_TRUE(model->searching()) << query.toStdString();
        EXPECT_FALSE(view->content()->showsCards());
        EXPECT_EQ(view->content()->shownMessage(), QString());
        spinUntil([&] { return !model->searching(); }, 5000);
    };

    searchFor(QStringLiteral("pa"));
    EXPECT_TRUE(view->content()->showsCards());
    EXPECT_EQ(cards().model()->rowCount(), 1);
    searchFor(QStringLiteral("ea"));
    EXPECT_EQ(view->content()->shownMessage(), QStringLiteral("Keine Treffer für „ea“"));
}

TEST_F(PanelViewTest, SearchFieldIsBoundToTheModel)
{
    addText(QStringLiteral("Apfel"));
    addText(QStringLiteral("Birne"));
    showView();
    QLineEdit* field = view->searchBox()->field();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Suchen"));
    EXPECT_FALSE(view->searchBox()->clearButton()->isVisible());

    QTest::keyClicks(field, QStringLiteral("bir"));
    EXPECT_EQ(model->search(), QStringLiteral("bir"));
    EXPECT_EQ(listed(), QStringList{"Birne"});
    EXPECT_TRUE(view->searchBox()->clearButton()->isVisible());

    // Return is left to the panel's key handling.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(model->search(), QStringLiteral("bir"));

    model->setSelectedIndex(0);
    QTest::mouseClick(view->searchBox()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(model->search(), QString());
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(listed().size(), 2);
    EXPECT_FALSE(view->searchBox()->clearButton()->isVisible());
}

TEST_F(PanelViewTest, FocusFollowsTheModel)
{
    showView();
    model->requestFocus();
    EXPECT_EQ(view->focusedField(), Field::search);

    model->beginNewBoard();
    EXPECT_EQ(view->focusedField(), Field::name);
    model->cancelEditing();
    EXPECT_EQ(view->focusedField(), Field::search);
    EXPECT_FALSE(view->chipRow()->nameField()->isVisible());
    EXPECT_TRUE(view->chipRow()->newBoardButton()->isVisible());

    // The editor takes the focus one event-loop turn after it appears.
    const ClipRef clip = addText(QStringLiteral("hallo"));
    model->beginEditText(clip);
    EXPECT_TRUE(view->textEditor()->isVisible());
    EXPECT_NE(view->focusedField(), Field::editor);
    processEvents();
    EXPECT_EQ(view->focusedField(), Field::editor);

    QTest::mouseClick(view->textEditor()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(model->editingItem(), nullptr);
    EXPECT_FALSE(view->textEditor()->isVisible());
    EXPECT_EQ(view->focusedField(), Field::search);
    EXPECT_EQ(clip->text(), QStringLiteral("hallo"));
}

TEST_F(PanelViewTest, ChipRowShowsHistoryAndBoards)
{
    showView();
    EXPECT_EQ(chipTitles(), QStringList{"Verlauf*"});
    EXPECT_TRUE(view->chipRow()->newBoardButton()->isVisible());
    EXPECT_EQ(view->chipRow()->newBoardButton()->toolTip(), QStringLiteral("Pinnwand erstellen"));
    EXPECT_EQ(view->chipRow()->newBoardButton()->size(), QSize(24, 24));

    const BoardRef work = store->createPinboard(QStringLiteral("Arbeit"), QStringLiteral("#0A84FF"));
    store->createPinboard(QStringLiteral("Zuhause"));
    processEvents();
    EXPECT_EQ(chipTitles(), (QStringList{"Verlauf*", "Arbeit", "Zuhause"}));
    EXPECT_EQ(view->chipRow()->chips().at(1)->color(), QColor(QStringLiteral("#0A84FF")));

    QTest::mouseClick(view->chipRow()->chips().at(1), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(model->selectedBoardID(), work->id());
    EXPECT_EQ(chipTitles(), (QStringList{"Verlauf", "Arbeit*", "Zuhause"}));

    QTest::mouseClick(view->chipRow()->chips().at(0), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(model->selectedBoardID(), std::nullopt);
}

TEST_F(PanelViewTest, ChipRowScrollsByWheelAndKeepsTheSelectedChipInView)
{
    for (int i = 1; i <= 30; ++i)
        store->createPinboard(QStringLiteral("Pinnwand %1").arg(i));
    showView();
    ChipRow& row = *view->chipRow();
    QScrollBar* bar = row.horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 1000);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(row.clippedEdges(), Qt::RightEdge);

    // Down and right move along. (A chip passes the wheel on to the row,
    // as Qt does with events from the window system only.)
    auto turn = [&](QPoint angle) {
        const QPointF at = QRectF(row.viewport()->rect()).center();
        QWheelEvent event(at, row.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(row.viewport(), &event);
    };
    turn(QPoint(0, -120));
    EXPECT_EQ(bar->value(), ChipRow::wheelStep);
    EXPECT_EQ(row.clippedEdges(), Qt::LeftEdge | Qt::RightEdge);
    turn(QPoint(-240, 0));
    EXPECT_EQ(bar->value(), 3 * ChipRow::wheelStep);
    turn(QPoint(120, 0));
    EXPECT_EQ(bar->value(), 2 * ChipRow::wheelStep);
    turn(QPoint(0, -120 * 1000));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(row.clippedEdges(), Qt::LeftEdge);
    turn(QPoint(0, 120 * 1000));
    EXPECT_EQ(bar->value(), 0);

    // Tab moves through the boards (backwards from the history to the last
    // one); the selected chip is always wholly in view.
    auto selectedChipInView = [&] {
        for (const BoardChip* chip : row.chips()) {
            if (chip->isSelected())
                return row.viewport()->rect().contains(QRect(chip->mapTo(row.viewport(), QPoint()), chip->size()));
        }
        return false;
    };
    model->cycleBoard(-1);
    processEvents();
    EXPECT_EQ(chipTitles().last(), QStringLiteral("Pinnwand 30*"));
    EXPECT_TRUE(selectedChipInView());
    EXPECT_TRUE(row.clippedEdges().testFlag(Qt::LeftEdge));
    for (int step = 0; step < 31; ++step) {
        model->cycleBoard(+1);
        processEvents();
        EXPECT_TRUE(selectedChipInView()) << step;
    }
    EXPECT_EQ(chipTitles().first(), QStringLiteral("Verlauf"));
    EXPECT_EQ(chipTitles().at(30), QStringLiteral("Pinnwand 30*"));

    // The name field of a new board at the end is scrolled into view too.
    model->cycleBoard(+1);
    processEvents();
    EXPECT_EQ(bar->value(), 0);
    model->beginNewBoard();
    processEvents();
    QLineEdit* field = row.nameField();
    EXPECT_TRUE(row.viewport()->rect().contains(QRect(field->mapTo(row.viewport(), QPoint()), field->size())));
}

TEST(BoardChipLook, FilledWhenSelectedOutlinedOtherwise)
{
    const QColor blue(QStringLiteral("#0A84FF"));
    EXPECT_EQ(BoardChip::fill(blue, true), QColor::fromRgbF(blue.redF(), blue.greenF(), blue.blueF(), 0.28f));
    EXPECT_EQ(BoardChip::fill(blue, false).alpha(), 0);
    EXPECT_EQ(BoardChip::outline(true).alpha(), 0);
    EXPECT_EQ(BoardChip::outline(false), PanelStyle::primary(0.12));

    int clicks = 0;
    const BoardChip narrow(QStringLiteral("A"), std::nullopt, blue, false, [&] { ++clicks; });
    const BoardChip wide(QStringLiteral("Eine sehr lange Pinnwand"), std::nullopt, blue, false, [&] { ++clicks; });
    EXPECT_GT(wide.sizeHint().width(), narrow.sizeHint().width() + 100);
}

TEST_F(PanelViewTest, NamingANewBoardCreatesAndSelectsIt)
{
    showView();
    QTest::mouseClick(view->chipRow()->newBoardButton(), Qt::LeftButton);
    QLineEdit* field = view->chipRow()->nameField();
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(view->chipRow()->newBoardButton()->isVisible());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Name der Pinnwand"));
    EXPECT_EQ(field->width(), 160);
    EXPECT_EQ(view->focusedField(), Field::name);

    QTest::keyClicks(field, QStringLiteral("Rezepte"));
    EXPECT_EQ(model->nameDraft(), QStringLiteral("Rezepte"));
    QTest::keyClick(field, Qt::Key_Return);
    processEvents();

    ASSERT_EQ(store->pinboards().size(), 1);
    EXPECT_EQ(store->pinboards().first()->name(), QStringLiteral("Rezepte"));
    EXPECT_EQ(model->selectedBoardID(), store->pinboards().first()->id());
    EXPECT_EQ(chipTitles(), (QStringList{"Verlauf", "Rezepte*"}));
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(view->focusedField(), Field::search);
}

TEST_F(PanelViewTest, RenamingPutsThePrefilledFieldInPlaceOfTheChip)
{
    store->createPinboard(QStringLiteral("Arbeit"));
    const BoardRef home = store->createPinboard(QStringLiteral("Zuhause"));
    showView();
    model->beginRename(home);
    processEvents();
    QLineEdit* field = view->chipRow()->nameField();
    EXPECT_EQ(chipTitles(), (QStringList{"Verlauf*", "Arbeit"}));
    EXPECT_EQ(field->text(), QStringLiteral("Zuhause"));
    EXPECT_GT(field->x(), view->chipRow()->chips().at(1)->x());

    // A store reload while naming keeps the field and its focus.
    addText(QStringLiteral("neu"));
    processEvents();
    EXPECT_EQ(view->focusedField(), Field::name);

    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(home->name(), QStringLiteral("Zuhause"));
    EXPECT_EQ(chipTitles(), (QStringList{"Verlauf*", "Arbeit", "Zuhause"}));
}

TEST_F(PanelViewTest, TextEditorCountsCharactersAndGuardsSaving)
{
    ClipItem::Content rich = content(ClipKind::text, QStringLiteral("fett"));
    rich.rtfData = QByteArray("{\\rtf1 \\b fett}");
    const ClipRef richClip = addClip(rich);
    const ClipRef plainClip = addText(QStringLiteral("schlicht"));
    showView();
    TextEditorOverlay& editor = *view->textEditor();

    model->beginEditText(plainClip);
    processEvents();
    EXPECT_FALSE(editor.formattingNote()->isVisible());
    EXPECT_EQ(editor.characterCount()->text(), QStringLiteral("8"));

    editor.textArea()->selectAll();
    QTest::keyClicks(editor.textArea(), QStringLiteral("   "));
    EXPECT_EQ(model->textDraft(), QStringLiteral("   "));
    EXPECT_EQ(editor.characterCount()->text(), QStringLiteral("3"));
    EXPECT_FALSE(editor.saveButton()->isEnabled());

    editor.textArea()->insertPlainText(QStringLiteral("🇩🇪e\u0301"));
    EXPECT_EQ(editor.characterCount()->text(), QStringLiteral("5"));
    EXPECT_TRUE(editor.saveButton()->isEnabled());
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    EXPECT_EQ(plainClip->text(), QStringLiteral("   🇩🇪e\u0301"));
    EXPECT_FALSE(editor.isVisible());

    model->beginEditText(richClip);
    processEvents();
    EXPECT_TRUE(editor.formattingNote()->isVisible());
    EXPECT_EQ(editor.formattingNote()->text(), QStringLiteral("Formatierungen gehen beim Bearbeiten verloren."));
    EXPECT_EQ(editor.textArea()->toPlainText(), QStringLiteral("fett"));
}

TEST(TextEditorCount, UserPerceivedCharacters)
{
    EXPECT_EQ(TextEditorOverlay::characterCountText(QString()), QStringLiteral("0"));
    EXPECT_EQ(TextEditorOverlay::characterCountText(QStringLiteral("👨\u200D👩\u200D👧 ok")), QStringLiteral("4"));
}

TEST_F(PanelViewTest, ClickSelectsAndDoubleClickPastes)
{
    for (int i = 0; i < 3; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i);
    QList<std::pair<ClipRef, bool>> pasted;
    model->onPaste = [&](const ClipRef& item, bool plainText) { pasted.append({item, plainText}); };
    showView();

    QTest::mouseClick(cards().viewport(), Qt::LeftButton, {}, cardCentre(1));
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_TRUE(pasted.isEmpty());

    // A double click begins with a click of its own.
    QTest::mouseClick(cards().viewport(), Qt::LeftButton, {}, cardCentre(2));
    QTest::mouseDClick(cards().viewport(), Qt::LeftButton, {}, cardCentre(2));
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted.first(), std::make_pair(model->items().at(2), false));
}

TEST_F(PanelViewTest, DraggingACardCarriesWhatTheDragProviderOffers)
{
    const ClipRef image = addImage(QSize(40, 30), 10);
    addClip(content(ClipKind::link, QStringLiteral("https://example.org/seite")));
    showView();
    QAbstractItemModel& rows = *cards().model();
    EXPECT_TRUE(rows.flags(rows.index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(rows.supportedDragActions(), Qt::CopyAction);

    std::unique_ptr<QMimeData> link(rows.mimeData({rows.index(0, 0)}));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->urls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/seite"))});
    std::unique_ptr<QMimeData> picture(rows.mimeData({rows.index(1, 0)}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->data(QStringLiteral("image/png")), image->imageData().value());
}

TEST_F(PanelViewTest, SelectedCardScrollsToTheMiddleAndBoardSwitchScrollsBack)
{
    for (int i = 0; i < 40; ++i)
        addText(QStringLiteral("clip %1").arg(i), 100 - i);
    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"));
    model->items().at(0)->setPinboard(board);
    store->save();
    showView();
    QScrollBar* scroll = cards().horizontalScrollBar();
    EXPECT_EQ(scroll->value(), 0);

    model->setSelectedIndex(20);
    QTest::qWait(400);
    const QRect cell = cards().visualRect(cards().model()->index(20, 0));
    EXPECT_NEAR(CardDelegate::cardOrigin(cell).x() + CardView::width / 2, cards().viewport()->width() / 2, 1);

    model->setSelectedBoardID(board->id());
    model->setSelectedBoardID(std::nullopt);
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(PanelViewTest, HelpAndSettingsButtonsHandTheirRequestOn)
{
    int helpOpened = 0;
    model->onOpenHelp = [&] { ++helpOpened; };
    int settingsOpened = 0;
    model->onOpenSettings = [&] { ++settingsOpened; };
    showView();

    EXPECT_EQ(view->helpButton()->toolTip(), QStringLiteral("Paxlet-Hilfe"));
    EXPECT_EQ(view->settingsButton()->toolTip(), QStringLiteral("Einstellungen (Strg+,)"));
    QTest::mouseClick(view->helpButton(), Qt::LeftButton);
    EXPECT_EQ(helpOpened, 1);

    QTest::mouseClick(view->settingsButton(), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(PanelViewTest, FillsItsWindowWithoutResizingIt)
{
    for (int i = 0; i < 30; ++i)
        addText(QString(300, QLatin1Char('a' + i % 26)), i);
    QWidget window;
    window.resize(800, 360);
    auto* panel = new PanelView(*model, &window);
    panel->setGeometry(window.rect());
    window.show();
    processEvents();
    EXPECT_EQ(window.size(), QSize(800, 360));
    panel->setGeometry(0, 0, 500, 360);
    processEvents();
    EXPECT_EQ(window.size(), QSize(800, 360));
    EXPECT_EQ(panel->size(), QSize(500, 360));
}

} // namespace

