#include "X11HotKeyService.h"
#include "X11KeyboardLayout.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

TEST(X11HotKeyService, WithoutX11DisplayRegistrationFails)
{
    X11KeyboardLayout keyboard;
    X11HotKeyService service(keyboard);
    EXPECT_EQ(service.registerHotKey(KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier),
              XCB_IMPLEMENTATION);
    service.unregisterHotKey();
}

// Without a display the system's default layout with evdev keycodes stands
// in, so that key events of the offscreen platform still name their keys.
TEST(X11KeyboardLayout, WithoutX11DisplayUsesTheDefaultLayout)
{
    const X11KeyboardLayout keyboard;
    EXPECT_EQ(keyboard.keycode(KeyPosition{QStringLiteral("AB04")}), 55);
    EXPECT_FALSE(keyboard.keycode(KeyPosition{QStringLiteral("NOPE")}).has_value());
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier, 10, 0, 0);
    EXPECT_EQ(keyboard.position(press), KeyPosition{QStringLiteral("AE01")});
    const QKeyEvent synthesised(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(keyboard.position(synthesised).has_value());
}

} // namespace
