#pragma once

#include <termios.h>

// While it lives, a terminal on `fd` does not show what is typed, so that a
// password typed there stays off the screen (and out of screen recordings).
// Does nothing when `fd` is no terminal, as in scripts that pipe the
// password in.
class HiddenTerminalInput {
public:
    explicit HiddenTerminalInput(int fd);
    ~HiddenTerminalInput();
    HiddenTerminalInput(const HiddenTerminalInput&) = delete;
    HiddenTerminalInput& operator=(const HiddenTerminalInput&) = delete;

    bool isTerminal() const { return m_hidden; }

private:
    int m_fd;
    bool m_hidden = false;
    termios m_saved{};
};
