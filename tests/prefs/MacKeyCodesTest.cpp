#include "MacKeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <optional>
#include <vector>

namespace {

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::optional<quint32> code;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << "Qt key 0x" << std::hex << c.qtKey << (c.modifiers.testFlag(Qt::KeypadModifier) ? " keypad" : "");
}

class MacKeyCodesFromQtKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MacKeyCodesFromQtKey, GivesTheAnsiKeyCode)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(MacKeyCodes::fromQtKey(c.qtKey, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.qtKey;
}

constexpr Qt::KeyboardModifiers none{};
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(Keys, MacKeyCodesFromQtKey, ::testing::Values(
    KeyCase{Qt::Key_A, none, 0}, KeyCase{Qt::Key_S, none, 1}, KeyCase{Qt::Key_C, none, 8},
    KeyCase{Qt::Key_V, none, 9}, KeyCase{Qt::Key_B, none, 11}, KeyCase{Qt::Key_F, none, 3},
    KeyCase{Qt::Key_Y, none, 16}, KeyCase{Qt::Key_Z, none, 6}, KeyCase{Qt::Key_K, none, 40},
    KeyCase{Qt::Key_0, none, 29}, KeyCase{Qt::Key_1, none, 18}, KeyCase{Qt::Key_5, none, 23},
    KeyCase{Qt::Key_6, none, 22}, KeyCase{Qt::Key_9, none, 25},
    KeyCase{Qt::Key_Return, none, 36}, KeyCase{Qt::Key_Enter, none, 76}, KeyCase{Qt::Key_Enter, keypad, 76},
    KeyCase{Qt::Key_Tab, none, 48}, KeyCase{Qt::Key_Backtab, Qt::ShiftModifier, 48},
    KeyCase{Qt::Key_Space, none, 49}, KeyCase{Qt::Key_Backspace, none, 51}, KeyCase{Qt::Key_Escape, none, 53},
    KeyCase{Qt::Key_Delete, none, 117}, KeyCase{Qt::Key_Home, none, 115}, KeyCase{Qt::Key_PageDown, none, 121},
    KeyCase{Qt::Key_Left, none, 123}, KeyCase{Qt::Key_Right, none, 124},
    KeyCase{Qt::Key_Down, none, 125}, KeyCase{Qt::Key_Up, none, 126},
    KeyCase{Qt::Key_F1, none, 122}, KeyCase{Qt::Key_F2, none, 120}, KeyCase{Qt::Key_F3, none, 99},
    KeyCase{Qt::Key_F4, none, 118}, KeyCase{Qt::Key_F5, none, 96}, KeyCase{Qt::Key_F6, none, 97},
    KeyCase{Qt::Key_F7, none, 98}, KeyCase{Qt::Key_F8, none, 100}, KeyCase{Qt::Key_F9, none, 101},
    KeyCase{Qt::Key_F10, none, 109}, KeyCase{Qt::Key_F11, none, 103}, KeyCase{Qt::Key_F12, none, 111},
    KeyCase{Qt::Key_Comma, none, 43}, KeyCase{Qt::Key_Period, none, 47}, KeyCase{Qt::Key_Slash, none, 44},
    KeyCase{Qt::Key_Question, Qt::ShiftModifier, 44}, KeyCase{Qt::Key_Minus, none, 27},
    KeyCase{Qt::Key_Equal, none, 24}, KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 18},
    KeyCase{Qt::Key_QuoteLeft, none, 50}, KeyCase{Qt::Key_AsciiTilde, none, 50},
    // The keypad has keys of its own; keys found only elsewhere stay theirs.
    KeyCase{Qt::Key_1, keypad, 83}, KeyCase{Qt::Key_8, keypad, 91}, KeyCase{Qt::Key_9, keypad, 92},
    KeyCase{Qt::Key_Minus, keypad, 78}, KeyCase{Qt::Key_Period, keypad, 65}, KeyCase{Qt::Key_Home, keypad, 115},
    // No macOS code: modifier keys and keys the ANSI layout lacks.
    KeyCase{Qt::Key_Shift, none, std::nullopt}, KeyCase{Qt::Key_Control, none, std::nullopt},
    KeyCase{Qt::Key_Alt, none, std::nullopt}, KeyCase{Qt::Key_Meta, none, std::nullopt},
    KeyCase{Qt::Key_Adiaeresis, none, std::nullopt}, KeyCase{Qt::Key_F21, none, std::nullopt},
    KeyCase{Qt::Key_unknown, none, std::nullopt}, KeyCase{0, none, std::nullopt}));

// Every key that owns its code comes back from the code unchanged.
TEST(MacKeyCodesTest, OwnKeysRoundTrip)
{
    std::vector<int> keys{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Escape,
                          Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up,
                          Qt::Key_Comma, Qt::Key_Period, Qt::Key_Slash, Qt::Key_Minus, Qt::Key_Equal};
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.push_back(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.push_back(key);
    for (int key = Qt::Key_F1; key <= Qt::Key_F20; ++key)
        keys.push_back(key);
    std::vector<quint32> seen;
    for (int key : keys) {
        const std::optional<quint32> code = MacKeyCodes::fromQtKey(key);
        ASSERT_TRUE(code.has_value()) << "Qt key 0x" << std::hex << key;
        EXPECT_EQ(MacKeyCodes::toQtKey(*code), key);
        EXPECT_FALSE(MacKeyCodes::isKeypad(*code));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), *code), 0) << "code " << *code << " used twice";
        seen.push_back(*code);
    }
}

TEST(MacKeyCodesTest, ReverseGivesTheUnshiftedKeyAndTellsKeypad)
{
    EXPECT_EQ(MacKeyCodes::toQtKey(44), Qt::Key_Slash);
    EXPECT_EQ(MacKeyCodes::toQtKey(18), Qt::Key_1);
    EXPECT_EQ(MacKeyCodes::toQtKey(48), Qt::Key_Tab);
    EXPECT_EQ(MacKeyCodes::toQtKey(83), Qt::Key_1);
    EXPECT_TRUE(MacKeyCodes::isKeypad(83));
    EXPECT_EQ(MacKeyCodes::toQtKey(76), Qt::Key_Enter);
    EXPECT_TRUE(MacKeyCodes::isKeypad(76));
    EXPECT_FALSE(MacKeyCodes::toQtKey(10).has_value()); // the ISO key left of 1
    EXPECT_FALSE(MacKeyCodes::toQtKey(1000).has_value());
    EXPECT_FALSE(MacKeyCodes::isKeypad(1000));
}

TEST(MacKeyCodesTest, ModifiersMapToCarbonBitsBothWays)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        quint32 bits;
    };
    const Case cases[] = {
        {Qt::ControlModifier, 0x100},
        {Qt::AltModifier, 0x800},
        {Qt::MetaModifier, 0x1000},
        {Qt::ShiftModifier, 0x200},
        {Qt::ControlModifier | Qt::AltModifier, 0x900},
        {Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier, 0x1B00},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacKeyCodes::carbonModifiers(c.modifiers), c.bits);
        EXPECT_EQ(MacKeyCodes::modifiers(c.bits), c.modifiers);
    }
    EXPECT_EQ(MacKeyCodes::carbonModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier), 0u);
    // Caps Lock, the right-hand keys and unused bits are no modifiers this
    // program knows.
    for (const quint32 unknown : {0x1u, 0x400u, 0x2000u, 0x4000u, 0x8000u, 0x900u | 0x10000u})
        EXPECT_FALSE(MacKeyCodes::modifiers(unknown).has_value()) << std::hex << unknown;
}

} // namespace
