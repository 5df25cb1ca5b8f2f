#include "X11ActiveWindow.h"

#include <cstdlib>
#include <cstring>

namespace {

// Longest property value read, in 32-bit units (64 KiB): identifiers are short.
constexpr uint32_t maxPropertyLength = 16384;

template <typename Reply>
struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
};

} // namespace

X11ActiveWindow::X11ActiveWindow(xcb_connection_t* connection, xcb_window_t root)
    : m_connection(connection), m_root(root)
{
}

xcb_window_t X11ActiveWindow::window()
{
    const std::optional<QByteArray> active = property(m_root, activeWindowAtom(), XCB_ATOM_WINDOW);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (active && active->size() >= int(sizeof(xcb_window_t)))
        std::memcpy(&window, active->constData(), sizeof window);
    return window;
}

std::optional<WindowIdentity> X11ActiveWindow::read()
{
    const xcb_window_t window = this->window();
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return read(window);
}

QList<xcb_window_t> X11ActiveWindow::clientWindows()
{
    const std::optional<QByteArray> list = property(m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    QList<xcb_window_t> windows;
    if (!list)
        return windows;
    windows.resize(list->size() / qsizetype(sizeof(xcb_window_t)));
    std::memcpy(windows.data(), list->constData(), windows.size() * sizeof(xcb_window_t));
    return windows;
}

xcb_window_t X11ActiveWindow::clientWindowIn(xcb_window_t topLevel)
{
    // Frames hold the application window one or two levels down.
    constexpr int deepestFrame = 3;
    QList<xcb_window_t> level{topLevel};
    for (int depth = 0; depth <= deepestFrame && !level.isEmpty(); ++depth) {
        QList<xcb_window_t> next;
        for (const xcb_window_t window : std::as_const(level)) {
            if (property(window, atom("WM_STATE"), XCB_ATOM_ANY))
                return window;
            xcb_generic_error_t* error = nullptr;
            Freed<xcb_query_tree_reply_t> tree{
                xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), &error)};
            std::free(error);
            if (!tree.reply)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.reply);
            next.append(QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.reply)));
        }
        level = next;
    }
    return XCB_WINDOW_NONE;
}

WindowIdentity X11ActiveWindow::read(xcb_window_t window)
{
    const std::optional<QByteArray> wmClass = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const std::optional<QByteArray> pid = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    WindowIdentity identity;
    identity.gtkApplicationId = utf8Property(window, "_GTK_APPLICATION_ID");
    identity.kdeDesktopFile = utf8Property(window, "_KDE_NET_WM_DESKTOP_FILE");
    if (wmClass) {
        // "instance\0class\0"
        const QList<QByteArray> parts = wmClass->split('\0');
        identity.wmInstance = QString::fromLocal8Bit(parts.value(0));
        identity.wmClass = QString::fromLocal8Bit(parts.value(1));
    }
    if (pid && pid->size() >= int(sizeof(quint32)))
        std::memcpy(&identity.pid, pid->constData(), sizeof identity.pid);
    return identity;
}

xcb_atom_t X11ActiveWindow::atom(const char* name)
{
    const QByteArray key(name);
    const auto known = m_atoms.constFind(key);
    if (known != m_atoms.constEnd())
        return *known;
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(key.size()), name);
    Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(m_connection, cookie, nullptr)};
    const xcb_atom_t value = reply.reply ? reply.reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (value != XCB_ATOM_NONE)
        m_atoms.insert(key, value);
    return value;
}

std::optional<QByteArray> X11ActiveWindow::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_cookie_t cookie =
        xcb_get_property(m_connection, 0, window, name, type, 0, maxPropertyLength);
    // A window that has just gone answers with an error, which is expected
    // here and must not reach the event queue.
    xcb_generic_error_t* error = nullptr;
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(m_connection, cookie, &error)};
    std::free(error);
    if (!reply.reply || reply.reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.reply)),
                      xcb_get_property_value_length(reply.reply));
}

QString X11ActiveWindow::utf8Property(xcb_window_t window, const char* name)
{
    const std::optional<QByteArray> value = property(window, atom(name), atom("UTF8_STRING"));
    return value ? QString::fromUtf8(*value).trimmed() : QString();
}
