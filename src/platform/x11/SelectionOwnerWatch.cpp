#include "SelectionOwnerWatch.h"

#include "SystemLog.h"
#include "X11Display.h"

#include <QSocketNotifier>

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

SelectionOwnerWatch::SelectionOwnerWatch(Backoff backoff, QObject* parent)
    : QObject(parent), m_backoff(backoff), m_delay(backoff.first)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SelectionOwnerWatch::retry);
    if (const std::optional<Connection> connection = connectWatching())
        watch(*connection);
    else
        m_retry.start(m_delay);
}

SelectionOwnerWatch::~SelectionOwnerWatch()
{
    m_retry.stop();
    if (m_connecting.joinable())
        m_connecting.join();
    m_notifier.reset();
    if (m_connection.connection)
        xcb_disconnect(m_connection.connection);
    if (m_arrived)
        xcb_disconnect(m_arrived->connection);
}

std::optional<SelectionOwnerWatch::Connection> SelectionOwnerWatch::connectWatching()
{
    Connection watching{xcb_connect(nullptr, nullptr)};
    xcb_connection_t* connection = watching.connection;
    const auto fail = [connection] {
        xcb_disconnect(connection);
        return std::nullopt;
    };
    if (xcb_connection_has_error(connection))
        return fail();
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    const xcb_window_t root = X11Display::root(connection);
    if (!xfixes || !xfixes->present || root == XCB_WINDOW_NONE)
        return fail();
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
    if (!atom)
        return fail();
    xcb_xfixes_select_selection_input(connection, root, atom->atom,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    std::free(atom);
    if (xcb_flush(connection) <= 0)
        return fail();
    watching.selectionNotify = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    return watching;
}

void SelectionOwnerWatch::watch(const Connection& connection)
{
    m_connection = connection;
    m_delay = m_backoff.first;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection.connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SelectionOwnerWatch::readEvents);
}

void SelectionOwnerWatch::readEvents()
{
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.connection)) {
        changed = changed || (event->response_type & 0x7f) == m_connection.selectionNotify;
        std::free(event);
    }
    if (changed)
        emit ownerChanged();
    if (xcb_connection_has_error(m_connection.connection))
        lose();
}

void SelectionOwnerWatch::lose()
{
    m_notifier.reset();
    xcb_disconnect(m_connection.connection);
    m_connection = {};
    SystemLog::write(QStringLiteral("Paxlet: Verbindung zum X-Server (DISPLAY=") + qEnvironmentVariable("DISPLAY")
                     + QStringLiteral(") verloren; Aufzeichnung unterbrochen, bis er wieder erreichbar ist"));
    m_retry.start(m_delay);
    emit watchingChanged(false);
}

void SelectionOwnerWatch::retry()
{
    m_connecting = std::thread([this] {
        const std::optional<Connection> connection = connectWatching();
        {
            const std::lock_guard lock(m_mutex);
            m_arrived = connection;
        }
        QMetaObject::invokeMethod(this, &SelectionOwnerWatch::connected, Qt::QueuedConnection);
    });
}

void SelectionOwnerWatch::connected()
{
    m_connecting.join();
    std::optional<Connection> connection;
    {
        const std::lock_guard lock(m_mutex);
        connection = std::exchange(m_arrived, std::nullopt);
    }
    if (!connection) {
        m_delay = std::min(m_delay * 2, m_backoff.most);
        m_retry.start(m_delay);
        return;
    }
    watch(*connection);
    emit watchingChanged(true);
    emit ownerChanged();
}
