#include "XwaylandPasteboard.h"

#include "ClipboardFormats.h"
#include "X11Display.h"

#include <QClipboard>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xfixes.h>

#include <cstdlib>
#include <utility>

XwaylandPasteboard::XwaylandPasteboard(QClipboard* clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard)
{
    if (!watch())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XwaylandPasteboard::readEvents);
}

XwaylandPasteboard::~XwaylandPasteboard()
{
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XwaylandPasteboard::watch()
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    const xcb_window_t root = X11Display::root(m_connection);
    if (!xfixes || !xfixes->present || root == XCB_WINDOW_NONE)
        return false;
    std::free(xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 5, 0), nullptr));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, 9, "CLIPBOARD"), nullptr);
    if (!atom)
        return false;
    xcb_xfixes_select_selection_input(m_connection, root, atom->atom,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    std::free(atom);
    m_selectionNotify = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    xcb_flush(m_connection);
    return true;
}

bool XwaylandPasteboard::watchChanges(ChangeListener listener)
{
    m_listener = std::move(listener);
    return isWatching();
}

void XwaylandPasteboard::readEvents()
{
    const qint64 before = m_changeCount;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == m_selectionNotify && m_ownWrite.hasExpired())
            ++m_changeCount;
        std::free(event);
    }
    if (m_changeCount != before && m_listener)
        m_listener();
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
}

void XwaylandPasteboard::requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done)
{
    m_reader.request(stopMarkers, [this, at = m_changeCount, done = std::move(done)](const PasteboardSnapshot& read) {
        remember(read, at);
        done(read);
    });
}

void XwaylandPasteboard::cancelSnapshot()
{
    m_reader.cancel();
}

void XwaylandPasteboard::clearContents()
{
    count();
    m_emptyPending = true;
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(m_emptyPending, false))
            m_clipboard->setMimeData(new QMimeData, QClipboard::Clipboard);
    });
}

void XwaylandPasteboard::writeObjects(const PasteboardItem& item)
{
    publish(ClipboardFormats::mimeData(item));
}

void XwaylandPasteboard::writeObjects(const QList<QUrl>& fileURLs)
{
    publish(ClipboardFormats::mimeData(fileURLs));
}

void XwaylandPasteboard::setString(const QString& string)
{
    PasteboardItem item;
    item.setString(string);
    writeObjects(item);
}

void XwaylandPasteboard::publish(QMimeData* data)
{
    count();
    m_emptyPending = false;
    m_clipboard->setMimeData(data, QClipboard::Clipboard);
}

void XwaylandPasteboard::count()
{
    ++m_changeCount;
    m_ownWrite.setRemainingTime(ownWriteEchoMs);
}
