#include "X11Keys.h"

#include <X11/keysym.h>

#include <array>

namespace X11Keys {
namespace {

struct KeySymEntry {
    int qtKey;
    xcb_keysym_t keysym;
};

// Keys whose Qt code is not their Latin-1 keysym. Function keys are counted
// from F1 instead.
constexpr KeySymEntry mainKeys[] = {
    {Qt::Key_Return, XK_Return},     {Qt::Key_Tab, XK_Tab},         {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Escape, XK_Escape},     {Qt::Key_Menu, XK_Menu},       {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Home, XK_Home},         {Qt::Key_PageUp, XK_Prior},    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_End, XK_End},           {Qt::Key_PageDown, XK_Next},   {Qt::Key_Left, XK_Left},
    {Qt::Key_Right, XK_Right},       {Qt::Key_Down, XK_Down},       {Qt::Key_Up, XK_Up},
};

// Keypad keys apart from the digits, which are counted from KP_0.
constexpr KeySymEntry keypadKeys[] = {
    {Qt::Key_Period, XK_KP_Decimal}, {Qt::Key_Asterisk, XK_KP_Multiply}, {Qt::Key_Plus, XK_KP_Add},
    {Qt::Key_Clear, XK_Clear},       {Qt::Key_Slash, XK_KP_Divide},      {Qt::Key_Enter, XK_KP_Enter},
    {Qt::Key_Minus, XK_KP_Subtract}, {Qt::Key_Equal, XK_KP_Equal},
};

struct ModifierEntry {
    Qt::KeyboardModifier modifier;
    quint16 mask;
};

constexpr std::array<ModifierEntry, 4> modifierEntries{{
    {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
    {Qt::AltModifier, XCB_MOD_MASK_1},
    {Qt::MetaModifier, XCB_MOD_MASK_4},
    {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
}};

template <std::size_t N>
xcb_keysym_t lookUp(const KeySymEntry (&table)[N], int qtKey)
{
    for (const KeySymEntry& entry : table) {
        if (entry.qtKey == qtKey)
            return entry.keysym;
    }
    return 0;
}

xcb_keysym_t keypadKeysym(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_KP_0 + (key - Qt::Key_0);
    return lookUp(keypadKeys, key);
}

xcb_keysym_t mainKeysym(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + (key - Qt::Key_F1);
    // Letters are grabbed by their lower-case keysym, the one on the key's
    // first level; other printable keys are their Latin-1 keysym.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return xcb_keysym_t(key);
    return lookUp(mainKeys, key);
}

} // namespace

xcb_keysym_t keysym(QKeyCombination keys)
{
    const int key = keys.key();
    if (keys.keyboardModifiers().testFlag(Qt::KeypadModifier)) {
        if (const xcb_keysym_t keypad = keypadKeysym(key))
            return keypad;
    }
    if (const xcb_keysym_t main = mainKeysym(key))
        return main;
    return keypadKeysym(key);
}

quint16 modifierMask(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    for (const ModifierEntry& entry : modifierEntries) {
        if (modifiers.testFlag(entry.modifier))
            mask |= entry.mask;
    }
    return mask;
}

} // namespace X11Keys
