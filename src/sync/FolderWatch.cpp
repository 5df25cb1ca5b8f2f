#include "FolderWatch.h"

#include <QFileInfo>

FolderWatch::FolderWatch(int rescanMs, int debounceMs, QObject* parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_debounce, qOverload<>(&QTimer::start));
    connect(&m_debounce, &QTimer::timeout, this, &FolderWatch::changed);
    m_rescan.setInterval(rescanMs);
    connect(&m_rescan, &QTimer::timeout, this, &FolderWatch::rescan);
    m_rescan.start();
}

void FolderWatch::watch(const QStringList& folders)
{
    QStringList existing;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            existing.append(folder);
    }
    const QStringList current = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : current) {
        if (!existing.contains(folder))
            gone.append(folder);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QStringList added;
    for (const QString& folder : std::as_const(existing)) {
        if (!current.contains(folder))
            added.append(folder);
    }
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}
