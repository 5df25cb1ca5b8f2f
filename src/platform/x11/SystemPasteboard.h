#pragma once

#include "ClipboardFormats.h"
#include "Pasteboard.h"

#include <QObject>

#include <memory>

class QClipboard;
class QMimeData;
class X11ClipboardReader;

// The desktop clipboard (on X11 the CLIPBOARD selection) through QClipboard.
//
// The change count is a counter raised by QClipboard::changed, so reading it
// never talks to the clipboard owner; contents are fetched only on request.
// Our own writes raise the signal synchronously and therefore count once,
// visible right after the write.
//
// Snapshots for recording are read by an X11ClipboardReader on its own
// thread and connection, so a slow owner never holds up the main thread.
// The direct reads go through Qt and can block: Qt waits up to five seconds
// for an owner that does not answer. Once such a read has come back empty
// after that wait, every further read of the same content yields nothing.
class SystemPasteboard : public QObject, public Pasteboard {
    Q_OBJECT

public:
    explicit SystemPasteboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~SystemPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    bool watchChanges(ChangeListener listener) override;
    QStringList types() override;
    std::optional<QString> string() override;
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override;

    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override;
    void cancelSnapshot() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;
    bool setSelectionString(const QString& string) override;

private:
    const QStringList& offeredFormats();
    std::optional<QByteArray> read(const QString& format);
    // read() as the format helpers take it.
    ClipboardFormats::FormatReader reader();
    bool ownerStalled(qint64 elapsedMs, bool gotData);
    void publish(QMimeData* data);

    QClipboard* m_clipboard;
    std::unique_ptr<X11ClipboardReader> m_reader;
    qint64 m_changeCount = 0;
    ChangeListener m_listener;
    QStringList m_offered;
    qint64 m_offeredAt = -1; // change count m_offered belongs to
    qint64 m_stalledAt = -1; // change count whose owner stopped answering
};
