#pragma once

#include "DataControlClipboard.h"
#include "Pasteboard.h"

#include <QObject>

#include <memory>

// The clipboard of a Wayland session whose compositor offers data control.
//
// The change count is raised by every change the compositor announces and
// by our own writes, at once and once each. Snapshots are read on the
// clipboard's own thread. The main thread never waits for the owner: the
// direct reads of PasteboardContents answer what the last snapshot of the
// current content found, and nothing before one has been read.
class DataControlPasteboard : public QObject, public Pasteboard {
    Q_OBJECT

public:
    // `clipboard` started.
    explicit DataControlPasteboard(std::unique_ptr<DataControlClipboard> clipboard, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() override { return current().types; }
    std::optional<QString> string() override { return current().string; }
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override { return current().fileURLs; }

    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override;
    void cancelSnapshot() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;

private:
    const PasteboardSnapshot& current() const;
    void publish(const DataControlClipboard::Representations& content);

    std::unique_ptr<DataControlClipboard> m_clipboard;
    qint64 m_changeCount = 0;
    PasteboardSnapshot m_current;
    qint64 m_currentAt = -1; // change count m_current belongs to
};
