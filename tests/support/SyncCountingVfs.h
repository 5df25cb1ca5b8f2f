#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

// Stands between SQLite and the default file layer while it lives and counts
// the flushes to disk SQLite asks for on write-ahead logs, so a test can see
// which commits wait for the disk. Connections opened before it keep the
// layer they had.
class SyncCountingVfs {
public:
    SyncCountingVfs()
        : m_real(sqlite3_vfs_find(nullptr))
        , m_vfs(*m_real)
    {
        m_vfs.zName = "paxlet-sync-counting";
        m_vfs.szOsFile = int(sizeof(File)) + m_real->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &open;
        sqlite3_vfs_register(&m_vfs, 1);
    }

    ~SyncCountingVfs()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_real, 1);
    }

    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    int logSyncs() const { return m_logSyncs; }

private:
    // Our part of each open file; the real layer's part follows it.
    struct File {
        sqlite3_file base;
        SyncCountingVfs* owner;
        bool isLog;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    // Hands a call on to the same method of the real file.
    template <auto Method>
    struct Forward;
    template <typename Result, typename... Args, Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
    struct Forward<Method> {
        static Result call(sqlite3_file* file, Args... args)
        {
            sqlite3_file* inner = real(file);
            return (inner->pMethods->*Method)(inner, args...);
        }
    };

    static int sync(sqlite3_file* file, int flags)
    {
        auto* ours = reinterpret_cast<File*>(file);
        if (ours->isLog)
            ++ours->owner->m_logSyncs;
        return Forward<&sqlite3_io_methods::xSync>::call(file, flags);
    }

    static const sqlite3_io_methods* methods(int version)
    {
        version = std::clamp(version, 1, 3);
        static const sqlite3_io_methods forwarding = [] {
            sqlite3_io_methods m{};
            m.xClose = &Forward<&sqlite3_io_methods::xClose>::call;
            m.xRead = &Forward<&sqlite3_io_methods::xRead>::call;
            m.xWrite = &Forward<&sqlite3_io_methods::xWrite>::call;
            m.xTruncate = &Forward<&sqlite3_io_methods::xTruncate>::call;
            m.xSync = &sync;
            m.xFileSize = &Forward<&sqlite3_io_methods::xFileSize>::call;
            m.xLock = &Forward<&sqlite3_io_methods::xLock>::call;
            m.xUnlock = &Forward<&sqlite3_io_methods::xUnlock>::call;
            m.xCheckReservedLock = &Forward<&sqlite3_io_methods::xCheckReservedLock>::call;
            m.xFileControl = &Forward<&sqlite3_io_methods::xFileControl>::call;
            m.xSectorSize = &Forward<&sqlite3_io_methods::xSectorSize>::call;
            m.xDeviceCharacteristics = &Forward<&sqlite3_io_methods::xDeviceCharacteristics>::call;
            m.xShmMap = &Forward<&sqlite3_io_methods::xShmMap>::call;
            m.xShmLock = &Forward<&sqlite3_io_methods::xShmLock>::call;
            m.xShmBarrier = &Forward<&sqlite3_io_methods::xShmBarrier>::call;
            m.xShmUnmap = &Forward<&sqlite3_io_methods::xShmUnmap>::call;
            m.xFetch = &Forward<&sqlite3_io_methods::xFetch>::call;
            m.xUnfetch = &Forward<&sqlite3_io_methods::xUnfetch>::call;
            return m;
        }();
        // The real file's version says which methods exist; shared memory
        // and memory mapping go only where the real file has them.
        static sqlite3_io_methods versions[4];
        versions[version] = forwarding;
        versions[version].iVersion = version;
        return &versions[version];
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        ours->owner = self;
        ours->isLog = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = self->m_real->xOpen(self->m_real, name, ours->real(), flags, outFlags);
        if (ours->real()->pMethods)
            ours->base.pMethods = methods(ours->real()->pMethods->iVersion);
        return rc;
    }

    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs;
    std::atomic<int> m_logSyncs{0};
};
