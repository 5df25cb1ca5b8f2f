#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Tells when folders may have changed: on every change the file-system
// watcher sees, debounced, and at a fixed interval besides, because sync
// engines replace files in ways a watcher does not always report.
class FolderWatch : public QObject {
    Q_OBJECT

public:
    FolderWatch(int rescanMs, int debounceMs, QObject* parent = nullptr);

    // The folders to watch from now on; missing ones are skipped.
    void watch(const QStringList& folders);

signals:
    void changed();
    // The interval passed.
    void rescan();

private:
    QFileSystemWatcher m_watcher;
    QTimer m_debounce;
    QTimer m_rescan;
};
