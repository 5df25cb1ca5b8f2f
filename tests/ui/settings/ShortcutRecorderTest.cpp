#include "ShortcutRecorder.h"

#include "HotKeyManager.h"
#include "AppSettings.h"
#include "support/FakeHotKeyService.h"

#include <QAction>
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

const Shortcut shiftCommandK{Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_K, QStringLiteral("⇧⌘K")};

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
    QWidget window;
    ShortcutRecorder* recorder = new ShortcutRecorder(settings, hotKeys);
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
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(settings.shortcut(), shiftCommandK);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(button()->text(), QStringLiteral("⇧⌘K"));
    EXPECT_FALSE(escapeHint()->isVisibleTo(recorder));
    EXPECT_EQ(service.held, Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_K);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());

    // Afterwards keys reach the application again.
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_EQ(field->text(), QStringLiteral("k"));
}

TEST_F(ShortcutRecorderTest, CurrentCombinationIsRecordedAgain)
{
    startRecording();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);

    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(service.held, Qt::AltModifier | Qt::ControlModifier | Qt::Key_V);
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
    EXPECT_EQ(service.calls, QStringList{"register Ctrl+Shift+K"});
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Endings, ShortcutRecorderCancel, ::testing::Values(
    Ending{"Escape", [](ShortcutRecorderTest& t) { QTest::keyClick(t.field, Qt::Key_Escape); }},
    Ending{"Command-Escape", [](ShortcutRecorderTest& t) { QTest::keyClick(t.field, Qt::Key_Escape, Qt::ControlModifier); }},
    Ending{"RecorderButton", [](ShortcutRecorderTest& t) { QTest::mouseClick(t.button(), Qt::LeftButton); }},
    Ending{"WindowClosed", [](ShortcutRecorderTest& t) { t.window.close(); }},
    Ending{"RecorderHidden", [](ShortcutRecorderTest& t) { t.recorder->hide(); }}
));

struct RefusedPress {
    const char* what;
    Qt::Key key;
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
    QTest::keyClick(field, GetParam().key, GetParam().modifiers);

    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_FALSE(service.held);
    EXPECT_TRUE(field->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Presses, ShortcutRecorderRefusal, ::testing::Values(
    RefusedPress{"LetterAlone", Qt::Key_K, {}},
    RefusedPress{"ShiftLetter", Qt::Key_K, Qt::ShiftModifier},
    RefusedPress{"CommandCapsLock", Qt::Key_CapsLock, Qt::ControlModifier}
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
    EXPECT_EQ(settings.shortcut(), (Shortcut{Qt::ControlModifier | Qt::Key_W, QStringLiteral("⌘W")}));
}

TEST_F(ShortcutRecorderTest, StandardLinkOnlyForAnotherShortcutAndResetsToTheDefault)
{
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    // Same key and modifiers, another display text: not the default.
    settings.setShortcut(Shortcut{Qt::AltModifier | Qt::ControlModifier | Qt::Key_V, QStringLiteral("⌥⌘v")});
    EXPECT_TRUE(reset()->isVisibleTo(recorder));
    settings.setShortcut(shiftCommandK);
    EXPECT_TRUE(reset()->isVisibleTo(recorder));

    QTest::mouseClick(reset(), Qt::LeftButton);
    EXPECT_EQ(settings.shortcut(), (Shortcut{Qt::AltModifier | Qt::ControlModifier | Qt::Key_V, QStringLiteral("⌥⌘V")}));
    EXPECT_FALSE(reset()->isVisibleTo(recorder));
    EXPECT_EQ(service.held, Qt::AltModifier | Qt::ControlModifier | Qt::Key_V);
}

TEST_F(ShortcutRecorderTest, AmpersandIsShownNotTakenForAMnemonic)
{
    settings.setShortcut(Shortcut{Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_7, QStringLiteral("⇧⌘&")});
    EXPECT_EQ(button()->text(), QStringLiteral("⇧⌘&&"));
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
