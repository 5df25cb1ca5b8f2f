#include "XwaylandPasteboard.h"

#include "ClipboardFormats.h"

#include <QClipboard>
#include <QMimeData>
#include <QTimer>

#include <utility>

XwaylandPasteboard::XwaylandPasteboard(QClipboard* clipboard, SelectionOwnerWatch::Backoff backoff, QObject* parent)
    : QObject(parent), m_clipboard(clipboard), m_owner(backoff)
{
    connect(&m_owner, &SelectionOwnerWatch::ownerChanged, this, [this] {
        ++m_changeCount;
        if (m_listener)
            m_listener();
    });
    connect(&m_owner, &SelectionOwnerWatch::watchingChanged, this, [this] {
        if (m_interruptionListener)
            m_interruptionListener();
    });
}

// Changes are reported whenever they can be seen at all.
bool XwaylandPasteboard::watchChanges(ChangeListener listener)
{
    m_listener = std::move(listener);
    return true;
}

void XwaylandPasteboard::requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done)
{
    // Our own content is known by its types alone: the read stops there.
    m_reader.request(stopMarkers + QStringList{ClipboardFormats::ownType},
                     [this, at = m_changeCount, done = std::move(done)](const PasteboardSnapshot& read) {
                         remember(read, at);
                         done(read.types.contains(ClipboardFormats::ownType) ? PasteboardSnapshot{} : read);
                     });
}

void XwaylandPasteboard::cancelSnapshot()
{
    m_reader.cancel();
}

void XwaylandPasteboard::clearContents()
{
    ++m_changeCount;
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
    data->setData(ClipboardFormats::ownType, QByteArrayLiteral("1"));
    ++m_changeCount;
    m_emptyPending = false;
    m_clipboard->setMimeData(data, QClipboard::Clipboard);
}
