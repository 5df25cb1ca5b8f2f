#include "X11HotKeyService.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct KeyCodeCase {
    const char* what;
    quint32 keyCode;
    xcb_keysym_t keysym;
};

void PrintTo(const KeyCodeCase& c, std::ostream* out)
{
    *out << c.what;
}

class X11Keysym : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(X11Keysym, OfMacKeyCode)
{
    EXPECT_EQ(X11HotKeyService::keysym(GetParam().keyCode), GetParam().keysym);
}

INSTANTIATE_TEST_SUITE_P(Keys, X11Keysym, ::testing::Values(
    KeyCodeCase{"V", 9, XK_v},
    KeyCodeCase{"A", 0, XK_a},
    KeyCodeCase{"Digit1", 18, XK_1},
    KeyCodeCase{"Slash", 44, XK_slash},
    KeyCodeCase{"Grave", 50, XK_grave},
    KeyCodeCase{"Space", 49, XK_space},
    KeyCodeCase{"Return", 36, XK_Return},
    KeyCodeCase{"Tab", 48, XK_Tab},
    KeyCodeCase{"Backspace", 51, XK_BackSpace},
    KeyCodeCase{"ForwardDelete", 117, XK_Delete},
    KeyCodeCase{"PageDown", 121, XK_Next},
    KeyCodeCase{"Up", 126, XK_Up},
    KeyCodeCase{"F1", 122, XK_F1},
    KeyCodeCase{"F12", 111, XK_F12},
    KeyCodeCase{"F20", 90, XK_F20},
    KeyCodeCase{"Keypad5", 87, XK_KP_5},
    KeyCodeCase{"Keypad0", 82, XK_KP_0},
    KeyCodeCase{"KeypadEnter", 76, XK_KP_Enter},
    KeyCodeCase{"KeypadMultiply", 67, XK_KP_Multiply},
    KeyCodeCase{"KeypadDecimal", 65, XK_KP_Decimal},
    KeyCodeCase{"Unknown", 200, 0}
));

TEST(X11HotKeyService, ModifierMaskFollowsQt)
{
    EXPECT_EQ(X11HotKeyService::modifierMask(0x100), XCB_MOD_MASK_CONTROL);
    EXPECT_EQ(X11HotKeyService::modifierMask(0x800), XCB_MOD_MASK_1);
    EXPECT_EQ(X11HotKeyService::modifierMask(0x1000), XCB_MOD_MASK_4);
    EXPECT_EQ(X11HotKeyService::modifierMask(0x200), XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(X11HotKeyService::modifierMask(0x1B00),
              XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(X11HotKeyService::modifierMask(0), 0);
}

TEST(X11HotKeyService, WithoutX11DisplayRegistrationFails)
{
    X11HotKeyService service;
    EXPECT_EQ(service.registerHotKey(9, 2304), XCB_IMPLEMENTATION);
    service.unregisterHotKey();
}

} // namespace
