#include "PanelController.h"

#include "ChipRow.h"
#include "ClipboardMonitor.h"
#include "ClipPanel.h"
#include "PanelModel.h"
#include "PanelView.h"
#include "SearchBox.h"
#include "TextEditorOverlay.h"
#include "AppSettings.h"
#include "support/CompiledKeyboardLayout.h"
#include "support/FakeFileRevealer.h"
#include "support/FakeFrontmostApp.h"
#include "support/FakeKeyboardSynth.h"
#include "support/FakePasteboard.h"
#include "support/FakePointerWatch.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeCompositor.h"
#include "support/FakeWindowFocus.h"
#include "support/SpinUntil.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <ostream>

namespace {

constexpr WindowFocus::WindowId editorWindow = 42;

QKeyEvent press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, text);
}

class PanelControllerTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        settings.setDirectPaste(true);
        settings.setSoundEffects(false);
        settings.setPlainTextMode(false);
        windows.active = editorWindow;
        windows.existing = {editorWindow};
        controller = std::make_unique<PanelController>(
            *store, monitor, settings,
            PanelController::Desktop{pasteboard, keyboard, browser, fileManager, sounds, windows, frontmost,
                                     pointer, compositor, keyboardLayout},
            [this] { ++settingsOpened; });
        model().firstSearchMs = -1;
    }

    void TearDown() override
    {
        controller.reset();
        StoreFixture::TearDown();
    }

    PanelModel& model() { return controller->model(); }

    // Three clips, newest first: "drei", "zwei", "vier"; the panel shown.
    void showWithClips()
    {
        addText(QStringLiteral("vier"), 30);
        addText(QStringLiteral("zwei"), 20);
        addText(QStringLiteral("drei"), 10);
        controller->show();
    }

    bool key(int qtKey, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        const QKeyEvent event = press(qtKey, modifiers, text);
        return controller->handleKey(event);
    }

    // The text on the clipboard, and the keystroke events once they had
    // time to be posted.
    std::optional<QString> clipboardText() const { return pasteboard.contents().string; }
    void waitForKeystroke() { QTest::qWait(250); }

    AppSettings settings{new QSettings(QStringLiteral("PaxletTest"), QStringLiteral("Controller"))};
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    CompiledKeyboardLayout keyboardLayout{"us"};
    FakeUrlOpener browser;
    FakeFileRevealer fileManager;
    FakeSoundPlayer sounds;
    FakeFrontmostApp frontmost;
    FakeWindowFocus windows;
    FakePointerWatch pointer;
    FakeCompositor compositor;
    ClipboardMonitor monitor{*store, settings, pasteboard, frontmost, sounds};
    std::unique_ptr<PanelController> controller;
    int settingsOpened = 0;
};

} // namespace

// --- Placement

struct FrameCase {
    QRect visible;
    QRect expected;
};

class PanelFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PanelFrame, SpansTheVisibleWidthAndIsCentredVertically)
{
    EXPECT_EQ(PanelController::frameFor(GetParam().visible), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelFrame,
                         ::testing::Values(FrameCase{{0, 25, 1440, 850}, {10, 270, 1420, 360}},
                                           FrameCase{{1920, 0, 1280, 1024}, {1930, 332, 1260, 360}},
                                           // A half point rounds away from zero.
                                           FrameCase{{0, 0, 800, 361}, {10, 1, 780, 360}},
                                           FrameCase{{0, -361, 800, 361}, {10, -361, 780, 360}}));

// --- Showing and hiding

TEST_F(PanelControllerTest, ShowingPreparesTheModelRemembersTheWindowAndInstallsMonitors)
{
    showWithClips();
    model().setSearch(QStringLiteral("zw"));

    EXPECT_TRUE(controller->isShown());
    EXPECT_TRUE(controller->panel().isVisible());
    EXPECT_TRUE(model().isVisible);
    EXPECT_EQ(controller->previousApp(), editorWindow);
    EXPECT_TRUE(controller->hasMonitors());
    const int focus = model().focusRequest();
    QCoreApplication::processEvents();
    EXPECT_EQ(model().focusRequest(), focus + 1) << "focus moves to the search field one turn later";

    windows.active = 7;
    controller->show();
    EXPECT_EQ(controller->previousApp(), editorWindow) << "showing while shown changes nothing";
    EXPECT_EQ(model().search(), QStringLiteral("zw"));

    controller->hide();
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_FALSE(model().isVisible);
    EXPECT_FALSE(controller->hasMonitors());
    EXPECT_FALSE(windows.watcher);
    EXPECT_FALSE(pointer.watcher);

    controller->show();
    EXPECT_EQ(controller->previousApp(), 7u);
    EXPECT_TRUE(model().search().isEmpty()) << "each showing starts with an empty search";
}

// A while after the start the panel is made and painted once, unseen; the
// first show still lists the history as it is then.
TEST_F(PanelControllerTest, MadeAheadThePanelStaysHiddenUntilShown)
{
    addText(QStringLiteral("alt"), 10);
    QTest::qWait(1800);
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_FALSE(model().isVisible);
    EXPECT_FALSE(controller->hasMonitors());

    addText(QStringLiteral("neu"));
    controller->show();
    ASSERT_EQ(model().items().size(), 2);
    EXPECT_EQ(model().items().first()->text(), QStringLiteral("neu"));
}

TEST_F(PanelControllerTest, PaxletsOwnWindowIsNotRememberedAsThePreviousOne)
{
    windows.active.reset();
    controller->show();
    EXPECT_EQ(controller->previousApp(), std::nullopt);
}

TEST_F(PanelControllerTest, HidesWhenAnotherWindowBecomesActiveOrTheWindowCloses)
{
    showWithClips();
    windows.activateOther(99);
    EXPECT_FALSE(controller->isShown());
    EXPECT_FALSE(controller->panel().isVisible());

    controller->show();
    pointer.pressOutside();
    EXPECT_FALSE(controller->isShown()) << "a click into another window";
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_FALSE(pointer.watcher);

    controller->show();
    model().beginNewBoard();
    controller->panel().close(); // a click into another of Paxlet's windows
    EXPECT_FALSE(controller->isShown());
    EXPECT_FALSE(controller->hasMonitors());
    EXPECT_FALSE(model().editing()) << "a board being named is dropped";
}

TEST_F(PanelControllerTest, HiddenPanelKeepsNoFieldFocused)
{
    showWithClips();
    QWidget* focused = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (focused = controller->panel().focusWidget()) != nullptr; }, 2000));
    controller->hide();
    EXPECT_EQ(controller->panel().focusWidget(), nullptr);
    EXPECT_FALSE(focused->hasFocus());
}

// --- Keys

TEST_F(PanelControllerTest, KeyFilterTakesTableKeysAndLeavesTypingToTheSearchField)
{
    showWithClips();
    QCoreApplication::processEvents();
    auto* search = controller->panel().findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);

    QTest::keyClick(search, Qt::Key_Right);
    EXPECT_EQ(model().selectedIndex(), 1);
    QTest::keyClicks(search, QStringLiteral("ei"));
    EXPECT_EQ(model().search(), QStringLiteral("ei"));
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(model().search().isEmpty());
    EXPECT_TRUE(controller->isShown());
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(controller->isShown());
}

struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString search;
    bool consumed;
    // What follows: the clipboard's text, the selected position, the
    // search, whether the panel is still shown, the listed clips.
    std::optional<QString> clipboard;
    int selected;
    QString searchAfter;
    bool shown;
    QStringList listed;
};

void PrintTo(const KeyCase& key, std::ostream* out)
{
    *out << key.what;
}

class PanelKeys : public PanelControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PanelKeys, DoWhatTheKeyTableSays)
{
    const KeyCase& c = GetParam();
    showWithClips();
    model().setSearch(c.search);
    model().setSelectedIndex(model().items().size() > 1 ? 1 : 0);

    EXPECT_EQ(key(c.key, c.modifiers), c.consumed);
    EXPECT_EQ(clipboardText(), c.clipboard);
    EXPECT_EQ(model().selectedIndex(), c.selected);
    EXPECT_EQ(model().search(), c.searchAfter);
    EXPECT_EQ(controller->isShown(), c.shown);
    EXPECT_EQ(texts(), c.listed);
}

// Pasting moves the clip to the top; the hidden panel keeps its selection.
const QStringList history{QStringLiteral("drei"), QStringLiteral("zwei"), QStringLiteral("vier")};
const QStringList zweiOnTop{QStringLiteral("zwei"), QStringLiteral("drei"), QStringLiteral("vier")};

INSTANTIATE_TEST_SUITE_P(
    Table, PanelKeys,
    ::testing::Values(
        KeyCase{"Return pastes the selected clip", Qt::Key_Return, {}, {}, true, QStringLiteral("zwei"), 1, {}, false, zweiOnTop},
        KeyCase{"keypad Enter pastes", Qt::Key_Enter, Qt::KeypadModifier, {}, true, QStringLiteral("zwei"), 1, {}, false, zweiOnTop},
        KeyCase{"Return with nothing listed is consumed", Qt::Key_Return, {}, QStringLiteral("xyz"), true, std::nullopt, 0, QStringLiteral("xyz"), true, history},
        KeyCase{"left moves the selection", Qt::Key_Left, {}, {}, true, std::nullopt, 0, {}, true, history},
        KeyCase{"right moves the selection", Qt::Key_Right, {}, {}, true, std::nullopt, 2, {}, true, history},
        KeyCase{"Escape clears a search", Qt::Key_Escape, {}, QStringLiteral("ei"), true, std::nullopt, 0, {}, true, history},
        KeyCase{"Escape without a search closes", Qt::Key_Escape, {}, {}, true, std::nullopt, 1, {}, false, history},
        KeyCase{"Ctrl+Backspace deletes the selected clip", Qt::Key_Backspace, Qt::ControlModifier, {}, true, std::nullopt, 1, {}, true, {QStringLiteral("drei"), QStringLiteral("vier")}},
        KeyCase{"Backspace alone is the search field's", Qt::Key_Backspace, {}, {}, false, std::nullopt, 1, {}, true, history},
        KeyCase{"Ctrl+C copies the selected clip", Qt::Key_C, Qt::ControlModifier, {}, true, QStringLiteral("zwei"), 1, {}, false, zweiOnTop},
        KeyCase{"Ctrl+C with a search copies the field's text", Qt::Key_C, Qt::ControlModifier, QStringLiteral("ei"), false, std::nullopt, 1, QStringLiteral("ei"), true, history},
        KeyCase{"C alone is typing", Qt::Key_C, {}, {}, false, std::nullopt, 1, {}, true, history},
        KeyCase{"Ctrl+keypad comma does not open the settings", Qt::Key_Comma, Qt::ControlModifier | Qt::KeypadModifier, {}, false, std::nullopt, 1, {}, true, history},
        KeyCase{"Ctrl+Q is not the panel's", Qt::Key_Q, Qt::ControlModifier, {}, false, std::nullopt, 1, {}, true, history},
        KeyCase{"up is not the panel's", Qt::Key_Up, {}, {}, false, std::nullopt, 1, {}, true, history}));

// The digit row counts by the keys' places, whatever the layout types
// there.
struct DigitCase {
    const char* what;
    const char* layout;
    const char* position;
    Qt::KeyboardModifiers modifiers;
    QString search;
    bool consumed;
    std::optional<QString> pasted;
};

void PrintTo(const DigitCase& c, std::ostream* out)
{
    *out << c.what;
}

class PanelDigitRow : public PanelControllerTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(PanelDigitRow, PastesTheClipAtThatPlace)
{
    const DigitCase& c = GetParam();
    keyboardLayout.use(c.layout);
    showWithClips();
    model().setSearch(c.search);
    const QKeyEvent event = keyboardLayout.press(c.position, c.modifiers);

    EXPECT_EQ(controller->handleKey(event), c.consumed);
    EXPECT_EQ(clipboardText(), c.pasted);
    EXPECT_EQ(controller->isShown(), !c.pasted.has_value());
}

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(
    Layouts, PanelDigitRow,
    ::testing::Values(
        DigitCase{"us Ctrl+1 pastes the first listed clip", "us", "AE01", ctrl, QStringLiteral("ei"), true, QStringLiteral("drei")},
        DigitCase{"us Ctrl+3 with two clips listed does nothing", "us", "AE03", ctrl, QStringLiteral("ei"), true, std::nullopt},
        DigitCase{"us Ctrl+Shift+2 pastes the second", "us", "AE02", ctrlShift, {}, true, QStringLiteral("zwei")},
        DigitCase{"de Ctrl+Shift+2", "de", "AE02", ctrlShift, {}, true, QStringLiteral("zwei")},
        DigitCase{"de Ctrl+Shift+3", "de", "AE03", ctrlShift, {}, true, QStringLiteral("vier")},
        DigitCase{"fr Ctrl with the 2 key (é)", "fr", "AE02", ctrl, {}, true, QStringLiteral("zwei")},
        DigitCase{"fr Ctrl+Shift with the 1 key", "fr", "AE01", ctrlShift, {}, true, QStringLiteral("drei")},
        DigitCase{"ch Ctrl+3", "ch", "AE03", ctrl, {}, true, QStringLiteral("vier")},
        DigitCase{"Ctrl+9 beyond the clips is consumed", "de", "AE09", ctrl, {}, true, std::nullopt},
        DigitCase{"Ctrl+0 is no digit shortcut", "de", "AE10", ctrl, {}, false, std::nullopt},
        DigitCase{"Ctrl+keypad 1 is no digit shortcut", "us", "KP1", ctrl, {}, false, std::nullopt},
        DigitCase{"a digit alone is typing", "fr", "AE02", {}, {}, false, std::nullopt}));

// Typed fast, a query and its key can come before the search showed a card.
TEST_F(PanelControllerTest, KeysChooseWhatASearchStillRunningWillShow)
{
    showWithClips();
    model().firstSearchMs = 0;
    model().setSearch(QStringLiteral("ie"));
    ASSERT_TRUE(model().searching());
    ASSERT_TRUE(model().items().isEmpty());
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(clipboardText(), QStringLiteral("vier"));

    controller->show();
    model().setSearch(QStringLiteral("ei"));
    keyboardLayout.use("us");
    EXPECT_TRUE(controller->handleKey(keyboardLayout.press("AE02", Qt::ControlModifier)));
    EXPECT_EQ(clipboardText(), QStringLiteral("zwei"));
}

TEST_F(PanelControllerTest, TabCyclesBoardsAndCommandKeysOpenSettingsHelpAndFocus)
{
    store->createPinboard(QStringLiteral("Arbeit"));
    showWithClips();
    const QUuid board = model().boards().first()->id();

    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(model().selectedBoardID(), board);
    EXPECT_TRUE(key(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(model().selectedBoardID(), std::nullopt);

    const int focus = model().focusRequest();
    EXPECT_TRUE(key(Qt::Key_F, Qt::ControlModifier));
    EXPECT_EQ(model().focusRequest(), focus + 1);
    EXPECT_FALSE(key(Qt::Key_F));

    EXPECT_TRUE(key(Qt::Key_Comma, Qt::ControlModifier));
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_FALSE(controller->isShown());

    controller->show();
    bool shownWhenHelpOpened = true;
    browser.onOpen = [&] { shownWhenHelpOpened = controller->isShown(); };
    EXPECT_TRUE(key(Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("?")));
    EXPECT_FALSE(shownWhenHelpOpened) << "the panel closes before the help opens";
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_TRUE(browser.opened.first().toString().contains(QStringLiteral("panel")));
}

TEST_F(PanelControllerTest, WhileEditingOnlyTheEditorsKeysAreTaken)
{
    showWithClips();
    model().beginEditText(model().items().first());
    model().setTextDraft(QStringLiteral("drei!"));
    EXPECT_FALSE(key(Qt::Key_Return)) << "Return is a line break";
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_TRUE(key(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_FALSE(model().editingItem());
    EXPECT_EQ(texts().first(), QStringLiteral("drei!"));

    model().beginEditText(model().items().first());
    const int focus = model().focusRequest();
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(model().editingItem());
    EXPECT_EQ(model().focusRequest(), focus + 1);
    EXPECT_TRUE(controller->isShown());

    model().beginNewBoard();
    EXPECT_FALSE(key(Qt::Key_Return)) << "the name field commits its own Return";
    EXPECT_FALSE(key(Qt::Key_Tab));
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(model().editing());
    EXPECT_TRUE(controller->isShown());
}

// A Return or Escape that ends an edit belongs to that edit, also where Qt
// hands the field's Return on to the panel: it never pastes the selected
// card nor closes the panel. The keys go through Qt as typed.
struct EditKeyCase {
    const char* what;
    // Opens the edit; returns the field that has the keyboard.
    QWidget* (*begin)(PanelModel&, PanelView&);
    QString typed;
    Qt::Key key;
    // The boards' names afterwards, oldest first.
    QStringList boards;
};

void PrintTo(const EditKeyCase& c, std::ostream* out)
{
    *out << c.what;
}

class EditKeys : public PanelControllerTest, public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(EditKeys, EndTheEditOnlyAndLeaveTheSelectedCard)
{
    const EditKeyCase& c = GetParam();
    store->createPinboard(QStringLiteral("Arbeit"));
    store->createPinboard(QStringLiteral("Rezepte"));
    showWithClips();
    QCoreApplication::processEvents();
    model().setSelectedIndex(1);
    auto* view = controller->panel().findChild<PanelView*>();
    ASSERT_NE(view, nullptr);

    QWidget* field = c.begin(model(), *view);
    QCoreApplication::processEvents();
    ASSERT_EQ(controller->panel().focusWidget(), field);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    QTest::keyClicks(field, c.typed);
    const ClipRef selected = model().selectedItem();
    ASSERT_NE(selected, nullptr);
    const QDateTime createdAt = selected->createdAt();
    QTest::keyClick(field, c.key);
    // A button that takes the key by its shortcut clicks a moment later.
    EXPECT_TRUE(spinUntil([&] { return !model().editing() && !model().editingItem(); }, 2000));
    QStringList boards;
    for (const BoardRef& board : store->pinboards())
        boards.append(board->name());
    EXPECT_EQ(boards, c.boards);
    EXPECT_TRUE(controller->isShown());
    EXPECT_EQ(clipboardText(), std::nullopt) << "nothing written back";
    EXPECT_EQ(selected->createdAt(), createdAt);
    EXPECT_EQ(model().selectedItem(), selected);
    EXPECT_EQ(controller->panel().focusWidget(), view->searchBox()->field()) << "typing goes to the search again";
    waitForKeystroke();
    EXPECT_TRUE(keyboard.events.isEmpty());
}

QWidget* renameFirstBoard(PanelModel& model, PanelView& view)
{
    model.beginRename(model.boards().first());
    return view.chipRow()->nameField();
}

QWidget* nameBoardFromCardMenu(PanelModel& model, PanelView& view)
{
    model.pinToNewBoard(model.items().at(2));
    return view.chipRow()->nameField();
}

QWidget* searchField(PanelModel&, PanelView& view)
{
    return view.searchBox()->field();
}

QWidget* editFirstText(PanelModel& model, PanelView& view)
{
    model.beginEditText(model.items().first());
    QCoreApplication::processEvents();
    return view.textEditor()->textArea();
}

const QStringList twoBoards{QStringLiteral("Arbeit"), QStringLiteral("Rezepte")};

INSTANTIATE_TEST_SUITE_P(
    Fields, EditKeys,
    ::testing::Values(
        EditKeyCase{"Return renames a board", renameFirstBoard, QStringLiteral("Projekte"), Qt::Key_Return,
                    {QStringLiteral("Projekte"), QStringLiteral("Rezepte")}},
        EditKeyCase{"keypad Enter renames a board", renameFirstBoard, QStringLiteral("Projekte"), Qt::Key_Enter,
                    {QStringLiteral("Projekte"), QStringLiteral("Rezepte")}},
        EditKeyCase{"Return names the board made from the card menu", nameBoardFromCardMenu, QStringLiteral("Reisen"),
                    Qt::Key_Return, {QStringLiteral("Arbeit"), QStringLiteral("Rezepte"), QStringLiteral("Reisen")}},
        EditKeyCase{"Return with an empty name ends the renaming", renameFirstBoard, QString(), Qt::Key_Return, twoBoards},
        EditKeyCase{"Escape ends the renaming", renameFirstBoard, QStringLiteral("Projekte"), Qt::Key_Escape, twoBoards},
        EditKeyCase{"Escape clears the search", searchField, QStringLiteral("ei"), Qt::Key_Escape, twoBoards},
        EditKeyCase{"Escape closes the text editor", editFirstText, QStringLiteral(" und mehr"), Qt::Key_Escape,
                    twoBoards}));

// --- Paste and copy

struct PasteCase {
    const char* what;
    bool shift;
    bool plainTextMode;
    bool rtfOffered;
};

void PrintTo(const PasteCase& paste, std::ostream* out)
{
    *out << paste.what;
}

class PlainTextPaste : public PanelControllerTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PlainTextPaste, ShiftOrThePlainTextModeLeaveOutTheRichText)
{
    settings.setPlainTextMode(GetParam().plainTextMode);
    auto clip = textClip(QStringLiteral("fett"));
    clip->setRtfData(QByteArray("{\\rtf1 {\\b fett}}"));
    store->add(clip);
    controller->show();

    key(Qt::Key_Return, GetParam().shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(pasteboard.contents().data.contains(PasteboardType::rtf), GetParam().rtfOffered);
    EXPECT_EQ(clipboardText(), QStringLiteral("fett"));
}

INSTANTIATE_TEST_SUITE_P(Flags, PlainTextPaste,
                         ::testing::Values(PasteCase{"Return", false, false, true},
                                           PasteCase{"Shift+Return", true, false, false},
                                           PasteCase{"Return in plain-text mode", false, true, false}));

TEST_F(PanelControllerTest, PasteWritesWithoutRecordingPlaysPopAndPostsTheKeystroke)
{
    settings.setSoundEffects(true);
    showWithClips();
    windows.active = 99; // the panel's own activity moved focus elsewhere
    const qint64 countBefore = pasteboard.changeCount();

    key(Qt::Key_Return);
    EXPECT_GT(pasteboard.changeCount(), countBefore);
    EXPECT_EQ(monitor.lastChangeCount(), pasteboard.changeCount()) << "the monitor skips Paxlet's own write";
    EXPECT_EQ(texts().first(), QStringLiteral("drei"));
    EXPECT_EQ(store->allItems().size(), 3);
    EXPECT_EQ(store->allItems().first()->createdAt(), now);
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("Pop")});
    EXPECT_TRUE(keyboard.events.isEmpty()) << "the keystroke waits for the previous window";

    waitForKeystroke();
    EXPECT_EQ(windows.activated, QList<WindowFocus::WindowId>{editorWindow});
    const QList<FakeKeyboardSynth::Event> commandV{{Qt::ControlModifier | Qt::Key_V, true},
                                                   {Qt::ControlModifier | Qt::Key_V, false}};
    EXPECT_EQ(keyboard.events, commandV);
}

// The keys follow the program in front when they are sent; XTerm pastes the
// primary selection, so the clip goes there too, and without one nothing is
// typed.
TEST_F(PanelControllerTest, ATerminalInFrontGetsItsOwnPasteKeys)
{
    const QKeyCombination controlShiftV = Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V;
    const QKeyCombination shiftInsert = Qt::ShiftModifier | Qt::Key_Insert;
    const struct {
        const char* name;
        RunningApp app;
        bool hasSelection;
        QList<FakeKeyboardSynth::Event> events;
        std::optional<QString> selection;
    } cases[] = {
        {"Konsole", {QStringLiteral("org.kde.konsole"), QStringLiteral("Konsole"), true}, true,
         {{controlShiftV, true}, {controlShiftV, false}}, std::nullopt},
        {"XTerm", {QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), true}, true,
         {{shiftInsert, true}, {shiftInsert, false}}, QStringLiteral("drei")},
        {"XTerm without a primary selection", {QStringLiteral("XTerm"), QStringLiteral("XTerm")}, false, {},
         std::nullopt},
    };
    showWithClips();
    for (const auto& c : cases) {
        frontmost.app = c.app;
        pasteboard.hasSelection = c.hasSelection;
        pasteboard.selection.reset();
        keyboard.events.clear();
        controller->show();
        key(Qt::Key_Return);
        waitForKeystroke();
        EXPECT_EQ(keyboard.events, c.events) << c.name;
        EXPECT_EQ(pasteboard.selection, c.selection) << c.name;
    }
}

TEST_F(PanelControllerTest, NothingIsActivatedForAWindowThatIsActiveOrGone)
{
    showWithClips();
    key(Qt::Key_Return);
    waitForKeystroke();
    EXPECT_TRUE(windows.activated.isEmpty()) << "still active";
    EXPECT_EQ(keyboard.events.size(), 2);

    windows.active = 99; // a window that closes while the panel is shown
    controller->show();
    windows.active = 5;
    key(Qt::Key_Return);
    waitForKeystroke();
    EXPECT_TRUE(windows.activated.isEmpty());
    EXPECT_EQ(keyboard.events.size(), 4);
}

struct DirectPasteCase {
    const char* what;
    bool directPaste;
    bool keystrokesAvailable;
    bool keystroke;
    int accessRequests; // where the desktop asks the user, it asks then
};

void PrintTo(const DirectPasteCase& paste, std::ostream* out)
{
    *out << paste.what;
}

class DirectPaste : public PanelControllerTest, public ::testing::WithParamInterface<DirectPasteCase> {};

TEST_P(DirectPaste, PostsTheKeystrokeOnlyWhenOnAndPossibleAndAsksForItWhenNot)
{
    settings.setDirectPaste(GetParam().directPaste);
    keyboard.available = GetParam().keystrokesAvailable;
    showWithClips();
    key(Qt::Key_Return);
    EXPECT_EQ(clipboardText(), QStringLiteral("drei"));
    EXPECT_FALSE(controller->isShown());
    waitForKeystroke();
    EXPECT_EQ(!keyboard.events.isEmpty(), GetParam().keystroke);
    EXPECT_EQ(keyboard.accessRequests, GetParam().accessRequests);
}

INSTANTIATE_TEST_SUITE_P(Settings, DirectPaste,
                         ::testing::Values(DirectPasteCase{"on", true, true, true, 0},
                                           DirectPasteCase{"off", false, true, false, 0},
                                           DirectPasteCase{"without key events", true, false, false, 1}));

// The text recognised in an image goes to the clipboard as a text clip of
// its own, which the same text copied again later is.
TEST_F(PanelControllerTest, CopiesRecognisedTextAsATextClip)
{
    showWithClips();
    const qsizetype before = store->allItems().size();
    model().onCopyText(QStringLiteral("Rechnung 4711"));
    EXPECT_EQ(clipboardText(), QStringLiteral("Rechnung 4711"));
    EXPECT_EQ(monitor.lastChangeCount(), pasteboard.changeCount());
    EXPECT_EQ(store->allItems().size(), before + 1);
    EXPECT_EQ(store->allItems().first()->kind(), ClipKind::text);
    EXPECT_EQ(texts().first(), QStringLiteral("Rechnung 4711"));
    EXPECT_FALSE(controller->isShown());

    now = now.addSecs(1);
    controller->show();
    model().onCopyText(QStringLiteral("vier"));
    EXPECT_EQ(clipboardText(), QStringLiteral("vier"));
    EXPECT_EQ(texts().first(), QStringLiteral("vier"));
    EXPECT_EQ(store->allItems().size(), before + 1);
}

TEST_F(PanelControllerTest, CopyNeverSoundsNorPastes)
{
    settings.setSoundEffects(true);
    showWithClips();
    model().onCopy(model().items().at(2));
    EXPECT_EQ(clipboardText(), QStringLiteral("vier"));
    EXPECT_EQ(monitor.lastChangeCount(), pasteboard.changeCount());
    EXPECT_EQ(texts().first(), QStringLiteral("vier"));
    EXPECT_FALSE(controller->isShown());
    waitForKeystroke();
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(keyboard.events.isEmpty());
}
