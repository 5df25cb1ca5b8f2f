#include "EvdevKeyEvents.h"
#include "XkbKeymap.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

namespace {

using EvdevKeyEvents::KeyEvent;

KeyEvent press(uint32_t code)
{
    return {code, true};
}

KeyEvent release(uint32_t code)
{
    return {code, false};
}

// The compositor reads the codes with the seat's keymap: Ctrl+V goes to the key that
// types v there, and to the V key's place where the layout has no v.
TEST(EvdevKeyEventsTest, TheKeyIsTheOneThatTypesItsCharacterOnTheSeat)
{
    struct Case {
        const char* layout;
        const char* variant;
        uint32_t key;
    };
    const Case cases[] = {
        {"us", "", KEY_V},
        {"de", "", KEY_V},
        {"us", "dvorak", KEY_DOT},
        {"fr", "", KEY_V},
        {"ru", "", KEY_V}, // no v: the default layout's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.variant);
        const XkbKeymap keymap = XkbKeymap::compile(c.layout, c.variant);
        const std::vector<KeyEvent> down =
            EvdevKeyEvents::events(keymap, Qt::ControlModifier | Qt::Key_V, true);
        ASSERT_FALSE(down.empty());
        EXPECT_EQ(down.back(), press(c.key));
        const std::vector<KeyEvent> up =
            EvdevKeyEvents::events(keymap, Qt::ControlModifier | Qt::Key_V, false);
        ASSERT_FALSE(up.empty());
        EXPECT_EQ(up.front(), release(c.key));
    }
    // A seat that sent no keymap yet.
    EXPECT_EQ(EvdevKeyEvents::events(XkbKeymap(), Qt::ControlModifier | Qt::Key_V, true).back(),
              press(KEY_V));
    // No layout types it: nothing at all, not a bare modifier.
    EXPECT_TRUE(EvdevKeyEvents::events(XkbKeymap::compile("us"), Qt::ControlModifier | Qt::Key_ydiaeresis,
                                               true)
                    .empty());
}

// Modifiers are keys here: the ones asked for go down before the
// key and up after it; the others, which the user may still hold, are let
// go first.
TEST(EvdevKeyEventsTest, TheKeyCarriesExactlyItsModifiers)
{
    const XkbKeymap keymap = XkbKeymap::compile("de");
    EXPECT_EQ(EvdevKeyEvents::events(keymap, Qt::ControlModifier | Qt::Key_V, true),
              (std::vector<KeyEvent>{release(KEY_LEFTSHIFT), release(KEY_RIGHTSHIFT), release(KEY_LEFTALT),
                                     release(KEY_RIGHTALT), release(KEY_LEFTMETA), release(KEY_RIGHTMETA),
                                     press(KEY_LEFTCTRL), press(KEY_V)}));
    EXPECT_EQ(EvdevKeyEvents::events(keymap, Qt::ControlModifier | Qt::Key_V, false),
              (std::vector<KeyEvent>{release(KEY_V), release(KEY_LEFTCTRL)}));
    EXPECT_EQ(EvdevKeyEvents::events(keymap, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V, true),
              (std::vector<KeyEvent>{release(KEY_LEFTALT), release(KEY_RIGHTALT), release(KEY_LEFTMETA),
                                     release(KEY_RIGHTMETA), press(KEY_LEFTCTRL), press(KEY_LEFTSHIFT),
                                     press(KEY_V)}));
    EXPECT_EQ(EvdevKeyEvents::events(keymap, QKeyCombination(Qt::Key_Return), false),
              (std::vector<KeyEvent>{release(KEY_ENTER)}));
}

} // namespace
