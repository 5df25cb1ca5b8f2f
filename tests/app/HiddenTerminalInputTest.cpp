// `paxlet --set-sync-password` typed at a terminal: what is typed is not
// shown, and the terminal is as before afterwards.
#include "HiddenTerminalInput.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

namespace {

TEST(HiddenTerminalInputTest, TerminalShowsNothingTypedWhileItLivesAndPipesAreLeftAlone)
{
    int controller = -1;
    int terminal = -1;
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(terminal, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    {
        HiddenTerminalInput hidden(terminal);
        EXPECT_TRUE(hidden.isTerminal());
        termios during{};
        ASSERT_EQ(::tcgetattr(terminal, &during), 0);
        EXPECT_FALSE(during.c_lflag & ECHO);
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_FALSE(HiddenTerminalInput(pipe[0]).isTerminal());
    for (const int fd : {controller, terminal, pipe[0], pipe[1]})
        ::close(fd);
}

} // namespace
