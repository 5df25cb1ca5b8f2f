#include "Shortcut.h"

#include "support/CompiledKeyboardLayout.h"
#include "MacKeyCodes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers super = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

KeyPosition at(const char* name)
{
    return KeyPosition{QString::fromLatin1(name)};
}

// A key press on a layout, what the settings file stores for it, what the
// user reads and which X keycode the hot key grabs.
struct LayoutCase {
    const char* layout;
    const char* variant;
    const char* position;
    Qt::KeyboardModifiers modifiers;
    quint32 keyCode;
    const char* text;
    quint32 grabbedKeycode;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.layout << (*c.variant ? "-" : "") << c.variant << " " << c.position;
}

class ShortcutOnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ShortcutOnLayout, KeepsThePlaceAndShowsTheLayoutsCharacter)
{
    const LayoutCase& c = GetParam();
    const CompiledKeyboardLayout layout(c.layout, c.variant);
    const KeyPosition key = at(c.position);
    const std::optional<Shortcut> shortcut = Shortcut::fromKeyPress(key, c.modifiers, layout.character(key));
    ASSERT_TRUE(shortcut.has_value());
    EXPECT_EQ(shortcut->key, key);
    EXPECT_EQ(shortcut->display, QString::fromUtf8(c.text));
    EXPECT_EQ(shortcut->text(layout), QString::fromUtf8(c.text));
    EXPECT_EQ(layout.keycode(c.position), c.grabbedKeycode);

    const std::optional<QByteArray> json = shortcut->toJson();
    ASSERT_TRUE(json.has_value());
    const std::optional<Shortcut> stored = Shortcut::fromJson(*json);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(MacKeyCodes::fromPosition(stored->key), c.keyCode);
    EXPECT_EQ(stored->modifiers, c.modifiers);
    EXPECT_EQ(stored->display, shortcut->display);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortcutOnLayout, ::testing::Values(
    LayoutCase{"us", "", "AB04", ctrl | alt, 9, "Strg+Alt+V", 55},
    LayoutCase{"us", "", "AE02", ctrl | shift, 19, "Strg+Umschalt+2", 11},
    LayoutCase{"us", "", "SPCE", ctrl | alt, 49, "Strg+Alt+Leertaste", 65},
    LayoutCase{"us", "", "RTRN", ctrl, 36, "Strg+Eingabe", 36},
    LayoutCase{"us", "", "BKSP", super, 51, "Super+Rücktaste", 22},
    LayoutCase{"us", "", "PGUP", ctrl | alt, 116, "Strg+Alt+Bild auf", 112},
    LayoutCase{"us", "", "FK05", ctrl, 96, "Strg+F5", 71},
    LayoutCase{"us", "", "KP1", ctrl, 83, "Strg+Num+1", 87},
    LayoutCase{"us", "", "LEFT", super | ctrl | alt | shift, 123, "Super+Strg+Alt+Umschalt+Links", 113},
    LayoutCase{"de", "", "AB04", ctrl | alt, 9, "Strg+Alt+V", 55},
    LayoutCase{"de", "", "AC10", ctrl | alt, 41, "Strg+Alt+Ö", 47},
    LayoutCase{"de", "", "AE06", ctrl | shift, 22, "Strg+Umschalt+6", 15},
    LayoutCase{"de", "", "AB01", ctrl | alt, 6, "Strg+Alt+Y", 52},
    LayoutCase{"de", "", "LSGT", ctrl | alt, 10, "Strg+Alt+<", 94},
    LayoutCase{"de", "", "AE11", ctrl | alt, 27, "Strg+Alt+ß", 20},
    LayoutCase{"de", "", "TLDE", ctrl | alt, 50, "Strg+Alt+^", 49},
    LayoutCase{"de", "", "BKSL", ctrl | alt, 42, "Strg+Alt+#", 51},
    LayoutCase{"fr", "", "AE02", ctrl, 19, "Strg+É", 11},
    LayoutCase{"fr", "", "AE01", ctrl | shift, 18, "Strg+Umschalt+&", 10},
    LayoutCase{"fr", "", "AC01", ctrl | alt, 0, "Strg+Alt+Q", 38},
    LayoutCase{"fr", "", "AD11", ctrl | alt, 33, "Strg+Alt+^", 34},
    LayoutCase{"ch", "", "AD06", super | alt, 16, "Super+Alt+Z", 29},
    LayoutCase{"ch", "", "AC11", ctrl | alt, 39, "Strg+Alt+Ä", 48},
    LayoutCase{"ch", "", "TLDE", ctrl | alt, 50, "Strg+Alt+§", 49},
    LayoutCase{"us", "dvorak", "AB04", ctrl | alt, 9, "Strg+Alt+K", 55},
    LayoutCase{"us", "dvorak", "AE02", ctrl, 19, "Strg+2", 11}));

TEST(ShortcutTest, TextFollowsTheActiveLayout)
{
    CompiledKeyboardLayout layout("de");
    const Shortcut shortcut = *Shortcut::fromKeyPress(at("AC10"), ctrl | alt, layout.character(at("AC10")));
    EXPECT_EQ(shortcut.text(layout), QStringLiteral("Strg+Alt+Ö"));
    layout.use("us");
    EXPECT_EQ(shortcut.text(layout), QStringLiteral("Strg+Alt+;"));
    layout.use("fr");
    EXPECT_EQ(shortcut.text(layout), QStringLiteral("Strg+Alt+M"));
}

TEST(ShortcutTest, KeyPressesThatMakeNoShortcut)
{
    const struct {
        const char* what;
        const char* position;
        Qt::KeyboardModifiers modifiers;
    } refused[] = {
        {"no modifier", "AB04", {}},
        {"Shift alone", "AB04", shift},
        {"a key the file cannot keep", "I120", ctrl | alt},
        {"a modifier key's own place", "LFSH", ctrl},
        {"no key at all", "", ctrl | alt},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(Shortcut::fromKeyPress(at(c.position), c.modifiers, QStringLiteral("x"))) << c.what;
}

TEST(ShortcutTest, KeepsOnlyTheFourModifiers)
{
    const std::optional<Shortcut> shortcut =
        Shortcut::fromKeyPress(at("KP5"), ctrl | Qt::KeypadModifier | Qt::GroupSwitchModifier, QString());
    ASSERT_TRUE(shortcut.has_value());
    EXPECT_EQ(shortcut->modifiers, ctrl);
    EXPECT_EQ(shortcut->display, QStringLiteral("Strg+Num+5"));
}

TEST(ShortcutTest, EqualityIgnoresTheTextWhichFollowsTheLayout)
{
    const Shortcut base = Shortcut::defaultShortcut();
    EXPECT_EQ(base, (Shortcut{at("AB04"), ctrl | alt, QStringLiteral("Strg+Alt+K")}));
    EXPECT_NE(base, (Shortcut{at("AB03"), ctrl | alt, QStringLiteral("Strg+Alt+V")}));
    EXPECT_NE(base, (Shortcut{at("AB04"), ctrl | alt | shift, QStringLiteral("Strg+Alt+V")}));
}

TEST(ShortcutTest, JsonRoundTripsCompactly)
{
    const std::optional<QByteArray> json = Shortcut::defaultShortcut().toJson();
    EXPECT_EQ(json, QByteArray("{\"carbonModifiers\":2304,\"display\":\"Strg+Alt+V\",\"keyCode\":9}"));
    EXPECT_EQ(Shortcut::fromJson(json.value_or(QByteArray())), Shortcut::defaultShortcut());
    const Shortcut bare{at("UP"), {}, QStringLiteral("\"quoted\" \\ text")};
    const std::optional<QByteArray> bareJson = bare.toJson();
    EXPECT_EQ(bareJson, QByteArray(R"({"carbonModifiers":0,"display":"\"quoted\" \\ text","keyCode":126})"));
    EXPECT_EQ(Shortcut::fromJson(bareJson.value_or(QByteArray())), bare);
}

// Files written by older versions keep their hot key; their symbol texts
// are written anew, other texts are kept.
TEST(ShortcutTest, StoredShortcutsReadWithTheirKeyAndText)
{
    const struct {
        const char* json;
        const char* position;
        Qt::KeyboardModifiers modifiers;
        const char* display;
    } cases[] = {
        {R"({"keyCode":9,"carbonModifiers":2304,"display":"⌥⌘V"})", "AB04", alt | ctrl, "Strg+Alt+V"},
        {R"({"keyCode":40,"carbonModifiers":768,"display":"⇧⌘K"})", "AC08", shift | ctrl, "Strg+Umschalt+K"},
        {R"({"keyCode":11,"carbonModifiers":4352,"display":"⌃⌘B"})", "AB05", super | ctrl, "Super+Strg+B"},
        {R"({"keyCode":48,"carbonModifiers":6656,"display":"⌃⌥⇧⇥"})", "TAB", super | alt | shift,
         "Super+Alt+Umschalt+Tab"},
        {R"({"keyCode":83,"carbonModifiers":256,"display":"⌘1"})", "KP1", ctrl, "Strg+Num+1"},
        {R"({"keyCode":41,"carbonModifiers":2304,"display":"⌥⌘;"})", "AC10", alt | ctrl, "Strg+Alt+;"},
        {R"({"keyCode":41,"carbonModifiers":2304,"display":"Strg+Alt+Ö"})", "AC10", alt | ctrl, "Strg+Alt+Ö"},
        {R"({"keyCode":10,"carbonModifiers":2304,"display":"Strg+Alt+<"})", "LSGT", alt | ctrl, "Strg+Alt+<"},
        {R"({"keyCode":44,"carbonModifiers":0,"display":"x"})", "AB10", {}, "x"},
    };
    for (const auto& c : cases) {
        const std::optional<Shortcut> shortcut = Shortcut::fromJson(c.json);
        ASSERT_TRUE(shortcut.has_value()) << c.json;
        EXPECT_EQ(shortcut->key, at(c.position)) << c.json;
        EXPECT_EQ(shortcut->modifiers, c.modifiers) << c.json;
        EXPECT_EQ(shortcut->display, QString::fromUtf8(c.display)) << c.json;
    }
}

// Every key code of the table reads and writes back byte for byte; any
// other makes the value unreadable.
TEST(ShortcutTest, EveryKnownKeyCodeWritesBackUnchanged)
{
    for (quint32 keyCode = 0; keyCode < 256; ++keyCode) {
        for (const quint32 bits : {0u, 0x100u, 0x300u, 0x900u, 0x1B00u}) {
            const QByteArray json = QStringLiteral(R"({"carbonModifiers":%1,"display":"Strg+x","keyCode":%2})")
                                        .arg(bits)
                                        .arg(keyCode)
                                        .toUtf8();
            const std::optional<Shortcut> shortcut = Shortcut::fromJson(json);
            ASSERT_EQ(shortcut.has_value(), MacKeyCodes::toPosition(keyCode).has_value()) << json.constData();
            if (shortcut) {
                EXPECT_EQ(shortcut->toJson(), json);
            }
        }
    }
}

TEST(ShortcutTest, KeyWithoutKeyCodeHasNoStoredForm)
{
    EXPECT_FALSE((Shortcut{at("I120"), ctrl, QStringLiteral("Strg+?")}).toJson().has_value());
    EXPECT_FALSE((Shortcut{at("FK21"), ctrl, QStringLiteral("Strg+F21")}).toJson().has_value());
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
        R"({"keyCode":52,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":200,"carbonModifiers":2304,"display":"⌥⌘V"})",
        R"({"keyCode":4294967295,"carbonModifiers":0,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":2305,"display":"⌥⌘V"})",
        R"({"keyCode":9,"carbonModifiers":3328,"display":"⌥⌘V"})",
    };
    for (const char* json : malformed)
        EXPECT_FALSE(Shortcut::fromJson(json).has_value()) << json;
}

} // namespace
