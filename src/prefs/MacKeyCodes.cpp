#include "MacKeyCodes.h"

#include <array>

namespace MacKeyCodes {
namespace {

struct KeyEntry {
    int qtKey;
    quint32 code;
    bool keypad;
};

// Per code the first entry is the key's own (unshifted) symbol: the reverse
// lookup takes it.
constexpr KeyEntry keyEntries[] = {
    // Letters.
    {Qt::Key_A, 0, false}, {Qt::Key_S, 1, false}, {Qt::Key_D, 2, false}, {Qt::Key_F, 3, false},
    {Qt::Key_H, 4, false}, {Qt::Key_G, 5, false}, {Qt::Key_Z, 6, false}, {Qt::Key_X, 7, false},
    {Qt::Key_C, 8, false}, {Qt::Key_V, 9, false}, {Qt::Key_B, 11, false}, {Qt::Key_Q, 12, false},
    {Qt::Key_W, 13, false}, {Qt::Key_E, 14, false}, {Qt::Key_R, 15, false}, {Qt::Key_Y, 16, false},
    {Qt::Key_T, 17, false}, {Qt::Key_O, 31, false}, {Qt::Key_U, 32, false}, {Qt::Key_I, 34, false},
    {Qt::Key_P, 35, false}, {Qt::Key_L, 37, false}, {Qt::Key_J, 38, false}, {Qt::Key_K, 40, false},
    {Qt::Key_N, 45, false}, {Qt::Key_M, 46, false},
    // Digits of the main row.
    {Qt::Key_1, 18, false}, {Qt::Key_2, 19, false}, {Qt::Key_3, 20, false}, {Qt::Key_4, 21, false},
    {Qt::Key_6, 22, false}, {Qt::Key_5, 23, false}, {Qt::Key_9, 25, false}, {Qt::Key_7, 26, false},
    {Qt::Key_8, 28, false}, {Qt::Key_0, 29, false},
    // Punctuation.
    {Qt::Key_Equal, 24, false}, {Qt::Key_Minus, 27, false}, {Qt::Key_BracketRight, 30, false},
    {Qt::Key_BracketLeft, 33, false}, {Qt::Key_Apostrophe, 39, false}, {Qt::Key_Semicolon, 41, false},
    {Qt::Key_Backslash, 42, false}, {Qt::Key_Comma, 43, false}, {Qt::Key_Slash, 44, false},
    {Qt::Key_Period, 47, false}, {Qt::Key_QuoteLeft, 50, false},
    // Shifted symbols, on the key they are typed with.
    {Qt::Key_Exclam, 18, false}, {Qt::Key_At, 19, false}, {Qt::Key_NumberSign, 20, false},
    {Qt::Key_Dollar, 21, false}, {Qt::Key_AsciiCircum, 22, false}, {Qt::Key_Percent, 23, false},
    {Qt::Key_Plus, 24, false}, {Qt::Key_ParenLeft, 25, false}, {Qt::Key_Ampersand, 26, false},
    {Qt::Key_Underscore, 27, false}, {Qt::Key_Asterisk, 28, false}, {Qt::Key_ParenRight, 29, false},
    {Qt::Key_BraceRight, 30, false}, {Qt::Key_BraceLeft, 33, false}, {Qt::Key_QuoteDbl, 39, false},
    {Qt::Key_Colon, 41, false}, {Qt::Key_Bar, 42, false}, {Qt::Key_Less, 43, false},
    {Qt::Key_Question, 44, false}, {Qt::Key_Greater, 47, false}, {Qt::Key_AsciiTilde, 50, false},
    // Editing and navigation.
    {Qt::Key_Return, 36, false}, {Qt::Key_Tab, 48, false}, {Qt::Key_Backtab, 48, false},
    {Qt::Key_Space, 49, false}, {Qt::Key_Backspace, 51, false}, {Qt::Key_Escape, 53, false},
    {Qt::Key_Menu, 110, false}, {Qt::Key_Insert, 114, false}, {Qt::Key_Home, 115, false},
    {Qt::Key_PageUp, 116, false}, {Qt::Key_Delete, 117, false}, {Qt::Key_End, 119, false},
    {Qt::Key_PageDown, 121, false}, {Qt::Key_Left, 123, false}, {Qt::Key_Right, 124, false},
    {Qt::Key_Down, 125, false}, {Qt::Key_Up, 126, false},
    // Function keys.
    {Qt::Key_F1, 122, false}, {Qt::Key_F2, 120, false}, {Qt::Key_F3, 99, false}, {Qt::Key_F4, 118, false},
    {Qt::Key_F5, 96, false}, {Qt::Key_F6, 97, false}, {Qt::Key_F7, 98, false}, {Qt::Key_F8, 100, false},
    {Qt::Key_F9, 101, false}, {Qt::Key_F10, 109, false}, {Qt::Key_F11, 103, false}, {Qt::Key_F12, 111, false},
    {Qt::Key_F13, 105, false}, {Qt::Key_F14, 107, false}, {Qt::Key_F15, 113, false}, {Qt::Key_F16, 106, false},
    {Qt::Key_F17, 64, false}, {Qt::Key_F18, 79, false}, {Qt::Key_F19, 80, false}, {Qt::Key_F20, 90, false},
    // Keypad.
    {Qt::Key_Period, 65, true}, {Qt::Key_Comma, 65, true}, {Qt::Key_Asterisk, 67, true},
    {Qt::Key_Plus, 69, true}, {Qt::Key_Clear, 71, true}, {Qt::Key_Slash, 75, true},
    {Qt::Key_Enter, 76, true}, {Qt::Key_Minus, 78, true}, {Qt::Key_Equal, 81, true},
    {Qt::Key_0, 82, true}, {Qt::Key_1, 83, true}, {Qt::Key_2, 84, true}, {Qt::Key_3, 85, true},
    {Qt::Key_4, 86, true}, {Qt::Key_5, 87, true}, {Qt::Key_6, 88, true}, {Qt::Key_7, 89, true},
    {Qt::Key_8, 91, true}, {Qt::Key_9, 92, true},
};

const KeyEntry* firstWithCode(quint32 keyCode)
{
    for (const KeyEntry& entry : keyEntries) {
        if (entry.code == keyCode)
            return &entry;
    }
    return nullptr;
}

struct ModifierEntry {
    Qt::KeyboardModifier modifier;
    quint32 carbonBit;
};

constexpr std::array<ModifierEntry, 4> modifierEntries{{
    {Qt::ControlModifier, 0x100},
    {Qt::AltModifier, 0x800},
    {Qt::MetaModifier, 0x1000},
    {Qt::ShiftModifier, 0x200},
}};

} // namespace

std::optional<quint32> fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The key from the pressed block first (keypad or main), then any: Enter
    // exists only on the keypad, Home on the keypad is the Home key.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    for (bool anyBlock : {false, true}) {
        for (const KeyEntry& entry : keyEntries) {
            if (entry.qtKey == qtKey && (anyBlock || entry.keypad == keypad))
                return entry.code;
        }
    }
    return std::nullopt;
}

std::optional<int> toQtKey(quint32 keyCode)
{
    const KeyEntry* entry = firstWithCode(keyCode);
    return entry ? std::optional<int>(entry->qtKey) : std::nullopt;
}

bool isKeypad(quint32 keyCode)
{
    const KeyEntry* entry = firstWithCode(keyCode);
    return entry && entry->keypad;
}

quint32 carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 bits = 0;
    for (const ModifierEntry& entry : modifierEntries) {
        if (modifiers.testFlag(entry.modifier))
            bits |= entry.carbonBit;
    }
    return bits;
}

std::optional<Qt::KeyboardModifiers> modifiers(quint32 carbonBits)
{
    Qt::KeyboardModifiers result;
    for (const ModifierEntry& entry : modifierEntries) {
        if (carbonBits & entry.carbonBit) {
            result |= entry.modifier;
            carbonBits &= ~entry.carbonBit;
        }
    }
    if (carbonBits != 0)
        return std::nullopt;
    return result;
}

} // namespace MacKeyCodes
