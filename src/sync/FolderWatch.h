#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Tells when folders may have changed: on every change the file-system
// watcher (inotify) sees, debounced, and at a fixed interval besides, for
// changes a watcher is not told about (on network and FUSE file systems,
// changes made on another computer).
class FolderWatch : public QObject {
    Q_OBJECT

public:
    FolderWatch(int rescanMs, int debounceMs, QObject* parent = nullptr);

    // The folders to watch from now on; missing ones are skipped.
    void watch(const QStringList& folders);
    void setRescanInterval(int rescanMs) { m_rescan.setInterval(rescanMs); }
    int rescanInterval() const { return m_rescan.interval(); }

    // Whether the file system of `path` reports every change to a watcher:
    // a local one.
    static bool reportsEveryChange(const QString& path);

signals:
    void changed();
    // The interval passed.
    void rescan();

private:
    QFileSystemWatcher m_watcher;
    QTimer m_debounce;
    QTimer m_rescan;
};
