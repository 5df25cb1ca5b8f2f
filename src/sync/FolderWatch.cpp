#include "FolderWatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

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

bool FolderWatch::reportsEveryChange(const QString& path)
{
    struct statfs info {};
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // ext2/3/4, Btrfs, XFS, tmpfs, F2FS, ZFS, bcachefs
    for (const unsigned long local : {0xEF53UL, 0x9123683EUL, 0x58465342UL, 0x01021994UL, 0xF2F52010UL, 0x2FC12FC1UL,
                                      0xCA451A4EUL}) {
        if ((unsigned long)(info.f_type) == local)
            return true;
    }
    return false;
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
