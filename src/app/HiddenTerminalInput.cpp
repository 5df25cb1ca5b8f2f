#include "HiddenTerminalInput.h"

#include <unistd.h>

HiddenTerminalInput::HiddenTerminalInput(int fd)
    : m_fd(fd)
{
    if (!::isatty(fd) || ::tcgetattr(fd, &m_saved) != 0)
        return;
    termios hidden = m_saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    hidden.c_lflag |= ECHONL; // the line feed still shows, so that the next output starts on a new line
    m_hidden = ::tcsetattr(fd, TCSAFLUSH, &hidden) == 0;
}

HiddenTerminalInput::~HiddenTerminalInput()
{
    if (m_hidden)
        ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
}
