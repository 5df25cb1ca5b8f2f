#include "X11Keys.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct KeySymCase {
    const char* what;
    QKeyCombination keys;
    xcb_keysym_t keysym;
};

void PrintTo(const KeySymCase& c, std::ostream* out)
{
    *out << c.what;
}

class X11Keysym : public ::testing::TestWithParam<KeySymCase> {};

TEST_P(X11Keysym, OfQtKey)
{
    EXPECT_EQ(X11Keys::keysym(GetParam().keys), GetParam().keysym);
}

constexpr Qt::KeyboardModifier keypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(Keys, X11Keysym, ::testing::Values(
    KeySymCase{"V", Qt::Key_V, XK_v},
    KeySymCase{"A", Qt::Key_A, XK_a},
    KeySymCase{"Digit1", Qt::Key_1, XK_1},
    KeySymCase{"Slash", Qt::Key_Slash, XK_slash},
    KeySymCase{"Grave", Qt::Key_QuoteLeft, XK_grave},
    KeySymCase{"Space", Qt::Key_Space, XK_space},
    KeySymCase{"Return", Qt::Key_Return, XK_Return},
    KeySymCase{"Tab", Qt::Key_Tab, XK_Tab},
    KeySymCase{"Backspace", Qt::Key_Backspace, XK_BackSpace},
    KeySymCase{"ForwardDelete", Qt::Key_Delete, XK_Delete},
    KeySymCase{"PageDown", Qt::Key_PageDown, XK_Next},
    KeySymCase{"Up", Qt::Key_Up, XK_Up},
    KeySymCase{"F1", Qt::Key_F1, XK_F1},
    KeySymCase{"F12", Qt::Key_F12, XK_F12},
    KeySymCase{"F20", Qt::Key_F20, XK_F20},
    KeySymCase{"WithModifiers", Qt::ControlModifier | Qt::AltModifier | Qt::Key_V, XK_v},
    KeySymCase{"Keypad5", keypad | Qt::Key_5, XK_KP_5},
    KeySymCase{"Keypad0", keypad | Qt::Key_0, XK_KP_0},
    KeySymCase{"KeypadEnter", keypad | Qt::Key_Enter, XK_KP_Enter},
    KeySymCase{"KeypadMultiply", keypad | Qt::Key_Asterisk, XK_KP_Multiply},
    KeySymCase{"KeypadDecimal", keypad | Qt::Key_Period, XK_KP_Decimal},
    // Keys of one block only, whatever the event says.
    KeySymCase{"EnterWithoutKeypad", Qt::Key_Enter, XK_KP_Enter},
    KeySymCase{"KeypadHome", keypad | Qt::Key_Home, XK_Home},
    KeySymCase{"Unknown", Qt::Key_unknown, 0}
));

TEST(X11Keys, ModifierMaskFollowsQt)
{
    EXPECT_EQ(X11Keys::modifierMask(Qt::ControlModifier), XCB_MOD_MASK_CONTROL);
    EXPECT_EQ(X11Keys::modifierMask(Qt::AltModifier), XCB_MOD_MASK_1);
    EXPECT_EQ(X11Keys::modifierMask(Qt::MetaModifier), XCB_MOD_MASK_4);
    EXPECT_EQ(X11Keys::modifierMask(Qt::ShiftModifier), XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(X11Keys::modifierMask(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier),
              XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(X11Keys::modifierMask(Qt::KeypadModifier), 0);
    EXPECT_EQ(X11Keys::modifierMask({}), 0);
}

} // namespace
