#pragma once

#include "DataControlClipboard.h"
#include "SnapshotPasteboard.h"

#include <QObject>

#include <memory>

// The clipboard of a Wayland session whose compositor offers data control.
//
// The change count is raised by every change the compositor announces and
// by our own writes, at once and once each. Snapshots are read on the
// clipboard's own thread.
class DataControlPasteboard : public QObject, public SnapshotPasteboard {
    Q_OBJECT

public:
    // `clipboard` started.
    explicit DataControlPasteboard(std::unique_ptr<DataControlClipboard> clipboard, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    bool watchChanges(ChangeListener listener) override;
    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override;
    void cancelSnapshot() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;

private:
    void publish(const DataControlClipboard::Representations& content);

    std::unique_ptr<DataControlClipboard> m_clipboard;
    qint64 m_changeCount = 0;
    ChangeListener m_listener;
};
