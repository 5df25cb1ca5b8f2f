#include "DataControlPasteboard.h"

#include "ClipboardFormats.h"

using namespace ClipboardFormats;

DataControlPasteboard::DataControlPasteboard(std::unique_ptr<DataControlClipboard> clipboard, QObject* parent)
    : QObject(parent), m_clipboard(std::move(clipboard))
{
    connect(m_clipboard.get(), &DataControlClipboard::changed, this, [this] {
        ++m_changeCount;
        if (m_listener)
            m_listener();
    });
}

bool DataControlPasteboard::watchChanges(ChangeListener listener)
{
    m_listener = std::move(listener);
    return true;
}

void DataControlPasteboard::requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done)
{
    m_clipboard->request(stopMarkers, [this, at = m_changeCount, done = std::move(done)](const PasteboardSnapshot& read) {
        remember(read, at);
        done(read);
    });
}

void DataControlPasteboard::cancelSnapshot()
{
    m_clipboard->cancel();
}

void DataControlPasteboard::clearContents()
{
    publish({});
}

void DataControlPasteboard::writeObjects(const PasteboardItem& item)
{
    DataControlClipboard::Representations content;
    if (item.string()) {
        const QByteArray text = item.string()->toUtf8();
        content.insert(plainText, text);
        content.insert(plainTextUtf8, text);
    }
    for (auto it = item.data().cbegin(); it != item.data().cend(); ++it)
        content.insert(writeFormat(it.key()), it.value());
    publish(content);
}

void DataControlPasteboard::writeObjects(const QList<QUrl>& fileURLs)
{
    QByteArray list;
    QByteArray copied("copy");
    for (const QUrl& url : fileURLs) {
        list += url.toEncoded() + "\r\n";
        copied += '\n' + url.toEncoded();
    }
    publish({{uriList, list}, {gnomeCopiedFiles, copied}});
}

void DataControlPasteboard::setString(const QString& string)
{
    PasteboardItem item;
    item.setString(string);
    writeObjects(item);
}

void DataControlPasteboard::publish(const DataControlClipboard::Representations& content)
{
    ++m_changeCount;
    m_clipboard->publish(content);
}
