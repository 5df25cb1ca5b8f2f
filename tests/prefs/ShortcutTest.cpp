#include "Shortcut.h"

#include "MacKeyCodes.h"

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

TEST_P(ShortcutFromKey, BuildsKeysAndDisplay)
{
    const KeyPress& press = GetParam();
    EXPECT_EQ(Shortcut::fromKey(press.qtKey, press.modifiers, press.text), press.expected);
}

// Whatever the recorder takes, the settings file holds.
TEST_P(ShortcutFromKey, IsStoredAndReadBackUnchanged)
{
    const std::optional<Shortcut>& expected = GetParam().expected;
    if (!expected)
        return;
    const std::optional<QByteArray> json = expected->toJson();
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(Shortcut::fromJson(*json), expected);
}

constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(Presses, ShortcutFromKey, ::testing::Values(
    KeyPress{"Option-Command-V", Qt::Key_V, option | command, "\x16", Shortcut{option | command | Qt::Key_V, "⌥⌘V"}},
    KeyPress{"Shift-K", Qt::Key_K, shift, "K", std::nullopt},
    KeyPress{"K alone", Qt::Key_K, {}, "k", std::nullopt},
    KeyPress{"Shift-Command-K", Qt::Key_K, shift | command, "\x0b", Shortcut{shift | command | Qt::Key_K, "⇧⌘K"}},
    KeyPress{"Control-Shift-Command-K", Qt::Key_K, control | shift | command, "\x0b",
             Shortcut{control | shift | command | Qt::Key_K, "⌃⇧⌘K"}},
    KeyPress{"all four", Qt::Key_V, command | shift | option | control, "",
             Shortcut{command | shift | option | control | Qt::Key_V, "⌃⌥⇧⌘V"}},
    KeyPress{"Control-Option-Space", Qt::Key_Space, control | option, " ",
             Shortcut{control | option | Qt::Key_Space, "⌃⌥Leertaste"}},
    KeyPress{"Command-F5", Qt::Key_F5, command, "", Shortcut{command | Qt::Key_F5, "⌘F5"}},
    KeyPress{"Command-F1", Qt::Key_F1, command, "", Shortcut{command | Qt::Key_F1, "⌘F1"}},
    KeyPress{"Option-F12", Qt::Key_F12, option, "", Shortcut{option | Qt::Key_F12, "⌥F12"}},
    KeyPress{"Command-Up", Qt::Key_Up, command, "", Shortcut{command | Qt::Key_Up, "⌘↑"}},
    KeyPress{"Command-Left", Qt::Key_Left, command, "", Shortcut{command | Qt::Key_Left, "⌘←"}},
    KeyPress{"Command-A", Qt::Key_A, command, "\x01", Shortcut{command | Qt::Key_A, "⌘A"}},
    KeyPress{"Option-a typed as å", Qt::Key_A, option, "å", Shortcut{option | Qt::Key_A, "⌥A"}},
    KeyPress{"Command-Return", Qt::Key_Return, command, "\r", Shortcut{command | Qt::Key_Return, "⌘↩"}},
    KeyPress{"Shift-Command-Tab", Qt::Key_Backtab, shift | command, "", Shortcut{shift | command | Qt::Key_Tab, "⇧⌘⇥"}},
    KeyPress{"Command-Backspace", Qt::Key_Backspace, command, "\x08", Shortcut{command | Qt::Key_Backspace, "⌘⌫"}},
    KeyPress{"Command-1", Qt::Key_1, command, "1", Shortcut{command | Qt::Key_1, "⌘1"}},
    KeyPress{"Shift-Command-1", Qt::Key_Exclam, shift | command, "!", Shortcut{shift | command | Qt::Key_1, "⇧⌘!"}},
    KeyPress{"Shift-Command-Slash", Qt::Key_Question, shift | command, "?",
             Shortcut{shift | command | Qt::Key_Slash, "⇧⌘?"}},
    KeyPress{"Command-Comma", Qt::Key_Comma, command, ",", Shortcut{command | Qt::Key_Comma, "⌘,"}},
    KeyPress{"Command-keypad 1", Qt::Key_1, command | keypad, "1", Shortcut{command | keypad | Qt::Key_1, "⌘1"}},
    KeyPress{"Command-keypad Home is the Home key", Qt::Key_Home, command | keypad, "",
             Shortcut{command | Qt::Key_Home, "⌘?"}},
    KeyPress{"Command-Escape has no characters", Qt::Key_Escape, command, "\x1b", Shortcut{command | Qt::Key_Escape, "⌘?"}},
    KeyPress{"Command-Home has no characters", Qt::Key_Home, command, "", Shortcut{command | Qt::Key_Home, "⌘?"}},
    KeyPress{"unmapped key", Qt::Key_Adiaeresis, option | command, "ä", std::nullopt},
    KeyPress{"the Option key itself", Qt::Key_Alt, command | option, "", std::nullopt}));

TEST(ShortcutTest, KeyEventGivesTheSameAsItsParts)
{
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\x16"));
    EXPECT_EQ(Shortcut::fromKeyEvent(event), Shortcut::defaultShortcut());
    const QKeyEvent refused(QEvent::KeyPress, Qt::Key_V, Qt::ShiftModifier, QStringLiteral("V"));
    EXPECT_FALSE(Shortcut::fromKeyEvent(refused).has_value());
}

TEST(ShortcutTest, EqualityComparesKeyModifiersAndDisplay)
{
    const Shortcut base = Shortcut::defaultShortcut();
    EXPECT_EQ(base, (Shortcut{option | command | Qt::Key_V, QStringLiteral("⌥⌘V")}));
    EXPECT_NE(base, (Shortcut{option | command | Qt::Key_V, QStringLiteral("⌥⌘v")}));
    EXPECT_NE(base, (Shortcut{option | command | Qt::Key_C, QStringLiteral("⌥⌘V")}));
    EXPECT_NE(base, (Shortcut{option | command | shift | Qt::Key_V, QStringLiteral("⌥⌘V")}));
}

TEST(ShortcutTest, JsonRoundTripsCompactly)
{
    const std::optional<QByteArray> json = Shortcut::defaultShortcut().toJson();
    EXPECT_EQ(json, QByteArray("{\"carbonModifiers\":2304,\"display\":\"⌥⌘V\",\"keyCode\":9}"));
    EXPECT_EQ(Shortcut::fromJson(json.value_or(QByteArray())), Shortcut::defaultShortcut());
    const Shortcut bare{Qt::Key_Up, QStringLiteral("\"quoted\" \\ text")};
    const std::optional<QByteArray> bareJson = bare.toJson();
    EXPECT_EQ(bareJson, QByteArray(R"({"carbonModifiers":0,"display":"\"quoted\" \\ text","keyCode":126})"));
    EXPECT_EQ(Shortcut::fromJson(bareJson.value_or(QByteArray())), bare);
}

// Stored forms name keys by their position; reading gives Qt's key and
// modifiers, with the keypad's keys marked.
TEST(ShortcutTest, StoredKeyCodesAndBitsReadAsQtKeys)
{
    struct Case {
        const char* json;
        QKeyCombination keys;
    };
    const Case cases[] = {
        {R"({"keyCode":9,"carbonModifiers":2304,"display":"x"})", option | command | Qt::Key_V},
        {R"({"keyCode":40,"carbonModifiers":768,"display":"x"})", shift | command | Qt::Key_K},
        {R"({"keyCode":11,"carbonModifiers":4352,"display":"x"})", control | command | Qt::Key_B},
        {R"({"keyCode":48,"carbonModifiers":6656,"display":"x"})", control | option | shift | Qt::Key_Tab},
        {R"({"keyCode":83,"carbonModifiers":256,"display":"x"})", command | keypad | Qt::Key_1},
        {R"({"keyCode":76,"carbonModifiers":4096,"display":"x"})", control | keypad | Qt::Key_Enter},
        {R"({"keyCode":44,"carbonModifiers":0,"display":"x"})", QKeyCombination(Qt::Key_Slash)},
    };
    for (const Case& c : cases) {
        const std::optional<Shortcut> shortcut = Shortcut::fromJson(c.json);
        ASSERT_TRUE(shortcut.has_value()) << c.json;
        EXPECT_EQ(shortcut->keys, c.keys) << c.json;
    }
}

// Settings files written before keep working: every key code of the table
// reads and writes back byte for byte; any other makes the value unreadable.
TEST(ShortcutTest, EveryKnownKeyCodeWritesBackUnchanged)
{
    for (quint32 keyCode = 0; keyCode < 256; ++keyCode) {
        for (const quint32 bits : {0u, 0x100u, 0x300u, 0x900u, 0x1B00u}) {
            const QByteArray json = QStringLiteral(R"({"carbonModifiers":%1,"display":"⌘x","keyCode":%2})")
                                        .arg(bits)
                                        .arg(keyCode)
                                        .toUtf8();
            const std::optional<Shortcut> shortcut = Shortcut::fromJson(json);
            ASSERT_EQ(shortcut.has_value(), MacKeyCodes::toQtKey(keyCode).has_value()) << json.constData();
            if (shortcut) {
                EXPECT_EQ(shortcut->toJson(), json);
            }
        }
    }
}

TEST(ShortcutTest, KeyWithoutKeyCodeHasNoStoredForm)
{
    EXPECT_FALSE((Shortcut{command | Qt::Key_Adiaeresis, QStringLiteral("⌘Ä")}).toJson().has_value());
    EXPECT_FALSE((Shortcut{command | Qt::Key_F21, QStringLiteral("⌘F21")}).toJson().has_value());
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
        // Key codes that name no key, bits that name no modifier.
        R"({"keyCode":10,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":200,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":4294967295,"carbonModifiers":0,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":2305,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":3328,"display":"⌥⌘V"})",
    };
    for (const char* json : malformed)
        EXPECT_FALSE(Shortcut::fromJson(json).has_value()) << json;
}

} // namespace
