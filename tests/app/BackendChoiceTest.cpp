#include "BackendChoice.h"

#include <gtest/gtest.h>

using BackendChoice::Session;

namespace {

struct Case {
    const char* name;
    const char* sessionType;
    const char* waylandDisplay;
    const char* x11Display;
    bool dataControl;
    std::optional<Session> expected; // nothing: a German explanation
};

} // namespace

TEST(BackendChoice, choosesBySessionAndCompositor)
{
    const Case cases[] = {
        {"X11 session", "x11", "", ":0", false, Session::x11},
        {"X11 session with a stray Wayland socket", "x11", "wayland-0", ":0", true, Session::x11},
        {"sway or KWin", "wayland", "wayland-0", ":0", true, Session::wayland},
        {"Wayland without Xwayland", "wayland", "wayland-0", "", true, Session::wayland},
        {"no session type, only a Wayland socket", "", "wayland-0", "", true, Session::wayland},
        {"GNOME: no data control, Xwayland", "wayland", "wayland-0", ":0", false, Session::gnome},
        {"GNOME without a session type", "", "wayland-0", ":0", false, Session::gnome},
        {"no data control, no Xwayland", "wayland", "wayland-0", "", false, std::nullopt},
        {"no session at all", "", "", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto choice = BackendChoice::choose({QString::fromLatin1(c.sessionType),
                                                   QString::fromLatin1(c.waylandDisplay),
                                                   QString::fromLatin1(c.x11Display), [&] {
                                                       ++asked;
                                                       return c.dataControl;
                                                   }});
        if (c.expected) {
            ASSERT_TRUE(std::holds_alternative<Session>(choice));
            EXPECT_EQ(std::get<Session>(choice), *c.expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(choice));
            EXPECT_FALSE(std::get<QString>(choice).isEmpty());
        }
        // The compositor is asked only in a Wayland session.
        if (QString::fromLatin1(c.sessionType) == QLatin1String("x11") || !*c.waylandDisplay)
            EXPECT_EQ(asked, 0);
    }
}
