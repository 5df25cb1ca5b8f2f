#include "Shortcut.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Qt's names: Ctrl is Command, Alt is Option, Meta is Control.
constexpr Qt::KeyboardModifiers command = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers option = Qt::AltModifier;
constexpr Qt::KeyboardModifiers control = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

struct KeyPress {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::optional<Shortcut> expected;
};

void PrintTo(const KeyPress& press, std::ostream* out)
{
    *out << press.what;
}

class ShortcutFromKey : public ::testing::TestWithParam<KeyPress> {};

TEST_P(ShortcutFromKey, BuildsCodeBitsAndDisplay)
{
    const KeyPress& press = GetParam();
    EXPECT_EQ(Shortcut::fromKey(press.qtKey, press.modifiers, press.text), press.expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, ShortcutFromKey, ::testing::Values(
    KeyPress{"Option-Command-V", Qt::Key_V, option | command, "\x16", Shortcut{9, 2304, "⌥⌘V"}},
    KeyPress{"Shift-K", Qt::Key_K, shift, "K", std::nullopt},
    KeyPress{"K alone", Qt::Key_K, {}, "k", std::nullopt},
    KeyPress{"Shift-Command-K", Qt::Key_K, shift | command, "\x0b", Shortcut{40, 0x300, "⇧⌘K"}},
    KeyPress{"Control-Shift-Command-K", Qt::Key_K, control | shift | command, "\x0b", Shortcut{40, 0x1300, "⌃⇧⌘K"}},
    KeyPress{"all four", Qt::Key_V, command | shift | option | control, "", Shortcut{9, 0x1B00, "⌃⌥⇧⌘V"}},
    KeyPress{"Control-Option-Space", Qt::Key_Space, control | option, " ", Shortcut{49, 0x1800, "⌃⌥Leertaste"}},
    KeyPress{"Command-F5", Qt::Key_F5, command, "", Shortcut{96, 0x100, "⌘F5"}},
    KeyPress{"Command-F1", Qt::Key_F1, command, "", Shortcut{122, 0x100, "⌘F1"}},
    KeyPress{"Option-F12", Qt::Key_F12, option, "", Shortcut{111, 0x800, "⌥F12"}},
    KeyPress{"Command-Up", Qt::Key_Up, command, "", Shortcut{126, 0x100, "⌘↑"}},
    KeyPress{"Command-Left", Qt::Key_Left, command, "", Shortcut{123, 0x100, "⌘←"}},
    KeyPress{"Command-A", Qt::Key_A, command, "\x01", Shortcut{0, 0x100, "⌘A"}},
    KeyPress{"Option-a typed as å", Qt::Key_A, option, "å", Shortcut{0, 0x800, "⌥A"}},
    KeyPress{"Command-Return", Qt::Key_Return, command, "\r", Shortcut{36, 0x100, "⌘↩"}},
    KeyPress{"Shift-Command-Tab", Qt::Key_Backtab, shift | command, "", Shortcut{48, 0x300, "⇧⌘⇥"}},
    KeyPress{"Command-Backspace", Qt::Key_Backspace, command, "\x08", Shortcut{51, 0x100, "⌘⌫"}},
    KeyPress{"Command-1", Qt::Key_1, command, "1", Shortcut{18, 0x100, "⌘1"}},
    KeyPress{"Shift-Command-1", Qt::Key_Exclam, shift | command, "!", Shortcut{18, 0x300, "⇧⌘!"}},
    KeyPress{"Shift-Command-Slash", Qt::Key_Question, shift | command, "?", Shortcut{44, 0x300, "⇧⌘?"}},
    KeyPress{"Command-Comma", Qt::Key_Comma, command, ",", Shortcut{43, 0x100, "⌘,"}},
    KeyPress{"Command-keypad 1", Qt::Key_1, command | Qt::KeypadModifier, "1", Shortcut{83, 0x100, "⌘1"}},
    KeyPress{"Command-Escape has no characters", Qt::Key_Escape, command, "\x1b", Shortcut{53, 0x100, "⌘?"}},
    KeyPress{"Command-Home has no characters", Qt::Key_Home, command, "", Shortcut{115, 0x100, "⌘?"}},
    KeyPress{"unmapped key", Qt::Key_Adiaeresis, option | command, "ä", std::nullopt},
    KeyPress{"the Option key itself", Qt::Key_Alt, command | option, "", std::nullopt}));

TEST(ShortcutTest, KeyEventGivesTheSameAsItsParts)
{
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\x16"));
    EXPECT_EQ(Shortcut::fromKeyEvent(event), Shortcut::defaultShortcut());
    const QKeyEvent refused(QEvent::KeyPress, Qt::Key_V, Qt::ShiftModifier, QStringLiteral("V"));
    EXPECT_FALSE(Shortcut::fromKeyEvent(refused).has_value());
}

TEST(ShortcutTest, EqualityComparesAllThreeFields)
{
    const Shortcut base = Shortcut::defaultShortcut();
    EXPECT_EQ(base, (Shortcut{9, 2304, QStringLiteral("⌥⌘V")}));
    EXPECT_NE(base, (Shortcut{9, 2304, QStringLiteral("⌥⌘v")}));
    EXPECT_NE(base, (Shortcut{8, 2304, QStringLiteral("⌥⌘V")}));
    EXPECT_NE(base, (Shortcut{9, 2305, QStringLiteral("⌥⌘V")}));
}

TEST(ShortcutTest, JsonRoundTripsCompactly)
{
    const QByteArray json = Shortcut::defaultShortcut().toJson();
    EXPECT_EQ(json, QByteArray("{\"carbonModifiers\":2304,\"display\":\"⌥⌘V\",\"keyCode\":9}"));
    EXPECT_EQ(Shortcut::fromJson(json), Shortcut::defaultShortcut());
    const Shortcut extreme{0xFFFFFFFFu, 0, QStringLiteral("\"quoted\" \\ text")};
    EXPECT_EQ(Shortcut::fromJson(extreme.toJson()), extreme);
}

TEST(ShortcutTest, ReadsAnyKeyOrderAndIgnoresUnknownKeys)
{
    const std::optional<Shortcut> parsed =
        Shortcut::fromJson(R"({"keyCode":9.0,"display":"⌥⌘V","extra":[1],"carbonModifiers":2304})");
    EXPECT_EQ(parsed, Shortcut::defaultShortcut());
}

TEST(ShortcutTest, MalformedJsonDoesNotDecode)
{
    const char* malformed[] = {
        "",
        "not json",
        "[]",
        "null",
        R"({"keyCode":9,"carbonModifiers":2304})",
        R"({"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":9,"display":"⌥⌘V"})",
        R"({"keyCode":"9","carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":true,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":2304,"display":5})",
        R"({"keyCode":9,"carbonModifiers":2304,"display":null})",
        R"({"keyCode":9.5,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":-1,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":4294967296,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":1e300,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":2304,"display":"⌥⌘V")",
        R"({"keyCode":9,"carbonModifiers":2304,"display":"⌥⌘V"}x)",
    };
    for (const char* json : malformed)
        EXPECT_FALSE(Shortcut::fromJson(json).has_value()) << json;
}

} // namespace
