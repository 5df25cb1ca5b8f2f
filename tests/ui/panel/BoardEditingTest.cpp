#include "support/PanelFixture.h"

#include <QSignalSpy>

#include <ostream>

namespace {

BoardRef boardNamed(const ClipStore& store, const QString& name)
{
    for (const BoardRef& board : store.pinboards()) {
        if (board->name() == name)
            return board;
    }
    return nullptr;
}

TEST_F(PanelFixture, PinToNewBoardNumbersTheBoardPinsTheClipAndOpensItsName)
{
    store->createPinboard(QStringLiteral("A"));
    store->createPinboard(QStringLiteral("B"));
    const ClipRef clip = addText(QStringLiteral("to pin"));

    model->pinToNewBoard(clip);

    const BoardRef board = boardNamed(*store, QStringLiteral("Pinnwand 3"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(clip->pinboard(), board);
    EXPECT_EQ(model->editing(), BoardEditing::rename(board->id()));
    EXPECT_EQ(model->nameDraft(), QStringLiteral("Pinnwand 3"));
    EXPECT_EQ(model->selectedBoardID(), std::nullopt);
    EXPECT_EQ(model->boards().size(), 3);
}

TEST_F(PanelFixture, CommittingANewBoardCreatesAndSelectsIt)
{
    addText(QStringLiteral("history"));
    model->setSelectedIndex(0);
    model->beginNewBoard();
    model->setNameDraft(QStringLiteral("  Rezepte \n"));
    const int focus = model->focusRequest();

    model->commitEditing();

    const BoardRef board = boardNamed(*store, QStringLiteral("Rezepte"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(model->selectedBoardID(), board->id());
    EXPECT_EQ(model->selectedBoard(), board);
    EXPECT_TRUE(model->items().isEmpty());
    EXPECT_EQ(model->editing(), std::nullopt);
    EXPECT_EQ(model->focusRequest(), focus + 1);
}

TEST_F(PanelFixture, CommittingARenameRenamesTheBoard)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Alt"));
    model->reload();
    model->beginRename(board);
    EXPECT_EQ(model->nameDraft(), QStringLiteral("Alt"));
    model->setNameDraft(QStringLiteral("Neu"));
    model->commitEditing();
    EXPECT_EQ(board->name(), QStringLiteral("Neu"));
    reopen();
    EXPECT_NE(boardNamed(*store, QStringLiteral("Neu")), nullptr);
}

struct BlankName {
    const char* what;
    bool renaming;
    QString name;
};

void PrintTo(const BlankName& blank, std::ostream* out)
{
    *out << blank.what;
}

class BlankBoardName : public PanelFixture, public ::testing::WithParamInterface<BlankName> {};

TEST_P(BlankBoardName, EndsEditingWithoutAnyChange)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Alt"));
    model->reload();
    if (GetParam().renaming)
        model->beginRename(board);
    else
        model->beginNewBoard();
    model->setNameDraft(GetParam().name);
    const int focus = model->focusRequest();

    model->commitEditing();

    EXPECT_EQ(store->pinboards().size(), 1);
    EXPECT_EQ(board->name(), QStringLiteral("Alt"));
    EXPECT_EQ(model->editing(), std::nullopt);
    EXPECT_EQ(model->focusRequest(), focus + 1);
}

INSTANTIATE_TEST_SUITE_P(Names, BlankBoardName, ::testing::Values(
    BlankName{"new board, empty", false, QString()},
    BlankName{"new board, spaces", false, QStringLiteral("   ")},
    BlankName{"rename, line breaks", true, QStringLiteral(" \n\t")},
    BlankName{"rename, empty", true, QString()}));

TEST_F(PanelFixture, RenamingABoardThatVanishedChangesNothing)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Alt"));
    model->reload();
    model->beginRename(board);
    model->setNameDraft(QStringLiteral("Neu"));
    store->deletePinboard(board); // e.g. on another computer

    model->commitEditing();

    EXPECT_EQ(board->name(), QStringLiteral("Alt"));
    EXPECT_TRUE(store->pinboards().isEmpty());
    EXPECT_EQ(model->editing(), std::nullopt);
}

TEST_F(PanelFixture, CancelEditingKeepsTheDraftAndAsksForFocus)
{
    model->beginNewBoard();
    model->setNameDraft(QStringLiteral("halb"));
    const int focus = model->focusRequest();
    model->cancelEditing();
    EXPECT_EQ(model->editing(), std::nullopt);
    EXPECT_EQ(model->nameDraft(), QStringLiteral("halb"));
    EXPECT_EQ(model->focusRequest(), focus + 1);
    EXPECT_TRUE(store->pinboards().isEmpty());
}

TEST_F(PanelFixture, DeletingTheSelectedBoardReturnsToTheHistory)
{
    const BoardRef a = store->createPinboard(QStringLiteral("A"));
    const BoardRef b = store->createPinboard(QStringLiteral("B"));
    for (int i = 0; i < 3; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i)->setPinboard(a);
    store->save();
    model->setSelectedBoardID(a->id());
    model->setSelectedIndex(2);

    model->deleteBoard(b);
    EXPECT_EQ(model->selectedBoardID(), a->id());
    EXPECT_EQ(model->selectedIndex(), 2);

    model->deleteBoard(a);
    EXPECT_EQ(model->selectedBoardID(), std::nullopt);
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_TRUE(model->boards().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"clip 2", "clip 1", "clip 0"}));
}

TEST_F(PanelFixture, OnlyTextClipsOpenTheEditor)
{
    ClipItem::Content image;
    image.kind = ClipKind::image;
    image.imageData = QByteArray("png");
    model->beginEditText(addClip(image));
    EXPECT_EQ(model->editingItem(), nullptr);

    ClipItem::Content rich;
    rich.text = QStringLiteral("plain words");
    rich.rtfData = QByteArray("{\\rtf1 plain words}");
    const ClipRef richClip = addClip(rich);
    model->beginNewBoard();
    model->beginEditText(richClip);
    EXPECT_EQ(model->editingItem(), richClip);
    EXPECT_EQ(model->textDraft(), QStringLiteral("plain words"));
    EXPECT_EQ(model->editing(), std::nullopt);

    const ClipRef odd = addText(QStringLiteral("odd"));
    odd->setKindRaw(QStringLiteral("sticker"));
    ClipItem::Content empty;
    const ClipRef noText = addClip(empty);
    noText->setKindRaw(QStringLiteral("sticker"));
    model->beginEditText(odd);
    EXPECT_EQ(model->editingItem(), odd);
    model->beginEditText(noText);
    EXPECT_EQ(model->editingItem(), noText);
    EXPECT_EQ(model->textDraft(), QString());
}

TEST_F(PanelFixture, CanSaveTextNeedsMoreThanWhiteSpace)
{
    const struct {
        QString draft;
        bool savable;
    } drafts[] = {{QString(), false}, {QStringLiteral(" \n\t "), false}, {QStringLiteral(" a "), true}, {QStringLiteral("\nx"), true}};
    for (const auto& draft : drafts) {
        model->setTextDraft(draft.draft);
        EXPECT_EQ(model->canSaveText(), draft.savable) << draft.draft.toStdString();
    }
}

TEST_F(PanelFixture, CommitEditTextSavesAsTypedClosesAndSelectsTheClip)
{
    ClipItem::Content rich;
    rich.text = QStringLiteral("old");
    rich.rtfData = QByteArray("{\\rtf1 old}");
    const ClipRef clip = addClip(rich, 100);
    for (int i = 0; i < 3; ++i)
        addText(QStringLiteral("newer %1").arg(i), 50 - i);
    model->beginEditText(clip);
    model->setTextDraft(QStringLiteral("  new text\n"));
    const int focus = model->focusRequest();

    model->commitEditText();

    EXPECT_EQ(clip->text(), QStringLiteral("  new text\n"));
    EXPECT_FALSE(clip->hasRtfData());
    EXPECT_EQ(model->editingItem(), nullptr);
    EXPECT_EQ(model->selectedIndex(), 3);
    EXPECT_EQ(model->selectedItem(), clip);
    EXPECT_EQ(model->focusRequest(), focus + 1);
}

TEST_F(PanelFixture, CommitEditTextRefusesBlankText)
{
    const ClipRef clip = addText(QStringLiteral("keep"));
    model->beginEditText(clip);
    model->setTextDraft(QStringLiteral(" \n "));
    const int focus = model->focusRequest();
    model->commitEditText();
    EXPECT_EQ(clip->text(), QStringLiteral("keep"));
    EXPECT_EQ(model->editingItem(), clip);
    EXPECT_EQ(model->textDraft(), QStringLiteral(" \n "));
    EXPECT_EQ(model->focusRequest(), focus);
}

TEST_F(PanelFixture, EditIntoADuplicateClosesTheEditorAndKeepsTheSelection)
{
    const ClipRef edited = addText(QStringLiteral("older"), 100);
    addText(QStringLiteral("middle"), 50);
    const ClipRef newest = addText(QStringLiteral("same"), 10);
    model->setSelectedIndex(1);
    model->beginEditText(edited);
    model->setTextDraft(QStringLiteral("same"));

    model->commitEditText();

    EXPECT_EQ(texts(), (QStringList{"same", "middle"}));
    EXPECT_EQ(model->items().first(), newest);
    EXPECT_EQ(model->editingItem(), nullptr);
    EXPECT_EQ(model->selectedIndex(), 1);
}

// A store call announces its change before it returns, and the visible model
// reloads right then; the operation's own writes must come after that.
TEST_F(PanelFixture, OperationsFinishAfterTheReloadTheirStoreCallCauses)
{
    for (int i = 0; i < 5; ++i)
        addText(QStringLiteral("clip %1").arg(i), 10 - i);
    model->setSelectedIndex(4);
    QSignalSpy boards(model.get(), &PanelModel::boardsChanged);

    model->beginNewBoard();
    model->setNameDraft(QStringLiteral("Neu"));
    model->commitEditing();

    EXPECT_GE(boards.count(), 2); // the store's notification, then the selection
    EXPECT_EQ(model->boards().size(), 1);
    EXPECT_EQ(model->selectedBoardID(), model->boards().first()->id());
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_TRUE(model->items().isEmpty());
}

TEST_F(PanelFixture, EditingWorksWhileHidden)
{
    const ClipRef clip = addText(QStringLiteral("clip"));
    model->isVisible = false;
    model->pinToNewBoard(clip);
    EXPECT_EQ(clip->pinboard()->name(), QStringLiteral("Pinnwand 1"));
    EXPECT_EQ(model->editing(), BoardEditing::rename(clip->pinboard()->id()));
}

} // namespace
