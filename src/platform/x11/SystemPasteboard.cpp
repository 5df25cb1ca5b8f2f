#include "SystemPasteboard.h"

#include "ClipboardFormats.h"
#include "X11ClipboardReader.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QMimeData>

#include <xcb/xfixes.h>

using namespace ClipboardFormats;

namespace {

// Qt gives up on an owner that does not answer after five seconds; a read
// that comes back empty after this long has met that timeout.
constexpr qint64 stallMs = 4000;

} // namespace

SystemPasteboard::SystemPasteboard(QClipboard* clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard), m_reader(std::make_unique<X11ClipboardReader>())
{
    connect(m_clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard)
            return;
        ++m_changeCount;
        if (m_listener)
            m_listener();
    });
}

bool SystemPasteboard::watchChanges(ChangeListener listener)
{
    m_listener = std::move(listener);
    // Qt hears of other programs' copies through the X server's XFixes
    // extension; without it only of our own.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(x11->connection(), &xcb_xfixes_id);
    return xfixes && xfixes->present;
}

SystemPasteboard::~SystemPasteboard() = default;

QStringList SystemPasteboard::types()
{
    return contentTypes(offeredFormats());
}

void SystemPasteboard::requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done)
{
    m_reader->request(stopMarkers, std::move(done));
}

void SystemPasteboard::cancelSnapshot()
{
    m_reader->cancel();
}

std::optional<QString> SystemPasteboard::string()
{
    return text(offeredFormats(), reader());
}

std::optional<QByteArray> SystemPasteboard::data(PasteboardType type)
{
    return ClipboardFormats::data(type, offeredFormats(), reader());
}

QList<QUrl> SystemPasteboard::fileURLs()
{
    return ClipboardFormats::fileURLs(offeredFormats(), reader());
}

ClipboardFormats::FormatReader SystemPasteboard::reader()
{
    return [this](const QString& format) { return read(format); };
}

void SystemPasteboard::clearContents()
{
    // Owning an empty content, rather than giving the clipboard up, makes
    // this one change: X11 reports a clipboard without owner a second time.
    publish(new QMimeData);
}

void SystemPasteboard::writeObjects(const PasteboardItem& item)
{
    publish(mimeData(item));
}

void SystemPasteboard::writeObjects(const QList<QUrl>& fileURLs)
{
    publish(mimeData(fileURLs));
}

void SystemPasteboard::setString(const QString& string)
{
    PasteboardItem item;
    item.setString(string);
    writeObjects(item);
}

bool SystemPasteboard::setSelectionString(const QString& string)
{
    if (!m_clipboard->supportsSelection())
        return false;
    m_clipboard->setText(string, QClipboard::Selection);
    return true;
}

const QStringList& SystemPasteboard::offeredFormats()
{
    if (m_offeredAt == m_changeCount)
        return m_offered;
    m_offered.clear();
    m_offeredAt = m_changeCount;
    if (m_stalledAt == m_changeCount)
        return m_offered;
    QElapsedTimer timer;
    timer.start();
    if (const QMimeData* contents = m_clipboard->mimeData(QClipboard::Clipboard))
        m_offered = contents->formats();
    ownerStalled(timer.elapsed(), !m_offered.isEmpty());
    return m_offered;
}

std::optional<QByteArray> SystemPasteboard::read(const QString& format)
{
    if (!offeredFormats().contains(format) || m_stalledAt == m_changeCount)
        return std::nullopt;
    const QMimeData* contents = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!contents)
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes = contents->data(format);
    if (ownerStalled(timer.elapsed(), !bytes.isEmpty()) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

bool SystemPasteboard::ownerStalled(qint64 elapsedMs, bool gotData)
{
    if (gotData || elapsedMs < stallMs)
        return false;
    m_stalledAt = m_changeCount;
    return true;
}

void SystemPasteboard::publish(QMimeData* data)
{
    m_clipboard->setMimeData(data, QClipboard::Clipboard);
}
