#include "ShortcutRecorder.h"

#include "HotKeyManager.h"
#include "KeyNames.h"
#include "AppSettings.h"
#include "support/CompiledKeyboardLayout.h"
#include "support/FakeHotKeyService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

const Shortcut shiftCommandK{KeyPosition{QStringLiteral("AC08")}, Qt::ShiftModifier | Qt::ControlModifier,
                             QStringLiteral("Strg+Umschalt+K")};

FakeHotKeyService::Combination held(const Shortcut& shortcut)
{
    return {shortcut.key, shortcut.modifiers};
}

// A settings window holding the recorder and a text field that stands for
// the rest of the application. Like the application shell, the hot key
// follows the shortcut setting.
class ShortcutRecorderTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(recorder);
        layout->addWidget(field);
        QObject::connect(&settings, &AppSettings::shortcutChanged, &hotKeys,
                         [this] { hotKeys.registerShortcut(settings.shortcut()); });
        hotKeys.registerShortcut(settings.shortcut());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
    }

    QPushButton* button() const { return recorder->findChild<QPushButton*>(QStringLiteral("recorderButton")); }
    QPushButton* reset() const { return recorder->findChild<QPushButton*>(QStringLiteral("resetButton")); }
    QLabel* escapeHint() const { return recorder->findChild<QLabel*>(QStringLiteral("escapeHint")); }

    // A key press on the keyboard, to the focused text field.
    void press(const char* position, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event = keyboard.press(position, modifiers);
        QApplication::sendEvent(field, &event);
    }

    void startRecording()
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        ASSERT_TRUE(recorder->isRecording());
        service.calls.clear();
    }

    QSettings defaults{QDir::home().filePath(QStringLiteral("Paxlet.conf")), QSettings::IniFormat};
    AppSettings settings{&defaults};
    FakeHotKeyService service;
    HotKeyManager hotKeys{&service};
    CompiledKeyboardLayout keyboard{"us"};
    QWidget window;
    ShortcutRecorder* recorder = new ShortcutRecorder(settings, hotKeys, keyboard);
    QLineEdit* field = new QLineEdit;
};

TEST_F(ShortcutRecorderTest, RecordingSwitchesTheHotKeyOffAndTakesTheKeyboard)
{
    QTest::mouseClick(button(), Qt::LeftButton);

    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(button()->text(), QStringLiteral("Tasten drücken …"));
    EXPECT_TRUE(escapeHint()->isVisibleTo(recorder));
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    EXPECT_FALSE(service.held) << "the current combination must reach the recorder";
    EXPECT_EQ(hotKeys.current(), Shortcut::defaultShortcut());
    EXPECT_EQ(QWidget::keyboardGrabber(), recorder);
}

TEST_F(ShortcutRecorderTest, CombinationBecomesTheShortcutAndNeverReachesOtherWidgets)
{
    startRecording();
    press("AC08", Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(settings.shortcut(), shiftCommandK);
    EXPECT_EQ(settings.shortcut().display, QStringLiteral("Strg+Umschalt+K"));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(button()->text(), QStringLiteral("Strg+Umschalt+K"));
    EXPECT_FALSE(escapeHint()->isVisibleTo(recorder));
    EXPECT_EQ(service.held, held(shiftCommandK));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());

    // Afterwards keys reach the application again.
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_EQ(field->text(), QStringLiteral("k"));
}

TEST_F(ShortcutRecorderTest, CurrentCombinationIsRecordedAgain)
{
    startRecording();
    press("AB04", Qt::ControlModifier | Qt::AltModifier);

    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(service.held, held(Shortcut::defaultShortcut()));
}

// On every layout the recorder keeps the key's place and shows what the
// layout prints there: keys a US keyboard lacks, keys the US layout puts
// elsewhere, a dead key pressed once, digits that need Shift on AZERTY.
TEST_F(ShortcutRecorderTest, RecordsAnyKeyOfTheActiveLayoutByItsPlace)
{
    const struct {
        const char* layout;
        const char* position;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    } cases[] = {
        {"de", "AC10", Qt::ControlModifier | Qt::AltModifier, "Strg+Alt+Ö"},
        {"de", "LSGT", Qt::ControlModifier | Qt::AltModifier, "Strg+Alt+<"},
        {"de", "AE06", Qt::ControlModifier | Qt::ShiftModifier, "Strg+Umschalt+6"},
        {"de", "TLDE", Qt::ControlModifier | Qt::AltModifier, "Strg+Alt+^"},
        {"fr", "AE02", Qt::ControlModifier, "Strg+É"},
        {"ch", "AD06", Qt::MetaModifier, "Super+Z"},
    };
    for (const auto& c : cases) {
        keyboard.use(c.layout);
        startRecording();
        press(c.position, c.modifiers);
        const Shortcut recorded = settings.shortcut();
        EXPECT_EQ(recorded.key, KeyPosition{QString::fromLatin1(c.position)}) << c.shown;
        EXPECT_EQ(recorded.modifiers, c.modifiers) << c.shown;
        EXPECT_EQ(button()->text(), KeyNames::forMenu(QString::fromUtf8(c.shown)));
        EXPECT_EQ(service.held, held(recorded)) << c.shown;
    }
}

TEST_F(ShortcutRecorderTest, ShownTextFollowsALayoutSwitch)
{
    keyboard.use("de");
    startRecording();
    press("AC10", Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(button()->text(), QStringLiteral("Strg+Alt+Ö"));
    keyboard.use("us");
    EXPECT_EQ(button()->text(), QStringLiteral("Strg+Alt+;"));
}

struct Ending {
    const char* what;
    std::function<void(ShortcutRecorderTest&)> end;
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.what;
}

class ShortcutRecorderCancel : public ShortcutRecorderTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ShortcutRecorderCancel, KeepsTheShortcutAndSwitchesTheHotKeyOnAgain)
{
    settings.setShortcut(shiftCommandK);
    startRecording();
    GetParam().end(*this);

    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(settings.shortcut(), shiftCommandK);
    EXPECT_EQ(service.calls, QStringList{"register Strg+Umschalt+AC08"});
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Endings, ShortcutRecorderCancel, ::testing::Values(
    Ending{"Escape", [](ShortcutRecorderTest& t) { t.press("ESC", {}); }},
    Ending{"Ctrl-Escape", [](ShortcutRecorderTest& t) { t.press("ESC", Qt::ControlModifier); }},
    Ending{"RecorderButton", [](ShortcutRecorderTest& t) { QTest::mouseClick(t.button(), Qt::LeftButton); }},
    Ending{"WindowClosed", [](ShortcutRecorderTest& t) { t.window.close(); }},
    Ending{"RecorderHidden", [](ShortcutRecorderTest& t) { t.recorder->hide(); }}
));

struct RefusedPress {
    const char* what;
    const char* position;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const RefusedPress& press, std::ostream* out)
{
    *out << press.what;
}

class ShortcutRecorderRefusal : public ShortcutRecorderTest, public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(ShortcutRecorderRefusal, BeepsAndKeepsRecording)
{
    QSignalSpy refused(recorder, &ShortcutRecorder::refused);
    startRecording();
    press(GetParam().position, GetParam().modifiers);

    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_FALSE(service.held);
    EXPECT_TRUE(field->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Presses, ShortcutRecorderRefusal, ::testing::Values(
    RefusedPress{"LetterAlone", "AC08", {}},
    RefusedPress{"ShiftLetter", "AC08", Qt::ShiftModifier},
    RefusedPress{"KeyTheSettingsCannotKeep", "I120", Qt::ControlModifier},
    RefusedPress{"NoScanCode", "", Qt::ControlModifier | Qt::AltModifier}
));

TEST_F(ShortcutRecorderTest, ModifierKeysAloneAreNeitherRefusedNorRecorded)
{
    QSignalSpy refused(recorder, &ShortcutRecorder::refused);
    startRecording();
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift, Qt::Key_Meta})
        QTest::keyPress(field, key, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);

    EXPECT_EQ(refused.count(), 0);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
}

TEST_F(ShortcutRecorderTest, ApplicationShortcutsDoNotFireWhileRecording)
{
    int fired = 0;
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++fired; });

    startRecording();
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);

    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(ShortcutRecorderTest, StandardLinkOnlyForAnotherShortcutAndResetsToTheDefault)
{
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    // Same key and modifiers, another text (another layout wrote it): still
    // the default.
    settings.setShortcut(Shortcut{KeyPosition{QStringLiteral("AB04")}, Qt::AltModifier | Qt::ControlModifier,
                                  QStringLiteral("Strg+Alt+K")});
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    settings.setShortcut(shiftCommandK);
    EXPECT_TRUE(reset()->isVisibleTo(recorder));

    QTest::mouseClick(reset(), Qt::LeftButton);
    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_EQ(settings.shortcut().display, QStringLiteral("Strg+Alt+V"));
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    EXPECT_EQ(service.held, held(Shortcut::defaultShortcut()));
}

TEST_F(ShortcutRecorderTest, AmpersandIsShownNotTakenForAMnemonic)
{
    keyboard.use("fr");
    settings.setShortcut(Shortcut{KeyPosition{QStringLiteral("AE01")}, Qt::ShiftModifier | Qt::ControlModifier,
                                  QStringLiteral("Strg+Umschalt+&")});
    EXPECT_EQ(button()->text(), QStringLiteral("Strg+Umschalt+&&"));
}

TEST_F(ShortcutRecorderTest, RendersIdleAndRecording)
{
    settings.setShortcut(shiftCommandK);
    const QImage idle = recorder->grab().toImage();
    QTest::mouseClick(button(), Qt::LeftButton);
    const QImage recording = recorder->grab().toImage();

    EXPECT_GE(button()->width(), 110);
    EXPECT_NE(idle, recording);
    // For looking at: the working folder of the test.
    EXPECT_TRUE(idle.save(QStringLiteral("ShortcutRecorder-idle.png")));
    EXPECT_TRUE(recording.save(QStringLiteral("ShortcutRecorder-recording.png")));
}

} // namespace
