#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// A folder of the sync folder, opened once and then used only through its
// descriptor. Every name is resolved relative to it and no name is followed
// when it is a symbolic link, so whatever another computer or a sync engine
// puts into the folder can never lead a read or a write elsewhere. Files
// are written to a new randomly named file beside the target (created
// exclusively, mode 0600), flushed to the disk and renamed into place;
// folders are created with mode 0700.
class FolderHandle {
public:
    // What stands under a name, as seen without following it.
    enum class Entry { none, file, folder, foreign };
    // Why a file could not be read.
    enum class Refusal { none, missing, foreign, tooLarge, failed };

    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The sync folder itself: the user's choice, so it may be reached
    // through a link. Invalid when it is not a folder.
    static FolderHandle openPath(const QString& path);
    // The folder `name` inside this one; invalid when it is missing or
    // anything but a real folder (`entry` tells what stands there).
    FolderHandle child(const QString& name, Entry* entry = nullptr) const;
    // Like child(), creating the folder when it is missing and removing a
    // link, device, pipe or socket that stands in its place (`replaced`
    // tells). Throws StorageError when no folder can be made there.
    FolderHandle ensureChild(const QString& name, bool* replaced) const;

    bool isValid() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }

    Entry entry(const QString& name, qint64* size = nullptr) const;
    // What tells a version of the entry `name` from another (its inode,
    // size and time of change); empty when there is none.
    QString mark(const QString& name) const;
    // The same of the file open as `fd`.
    static QString markOf(int fd);
    QStringList names() const;
    // Whether a name, as the file system holds it, is worth decoding.
    using NameFilter = bool (*)(std::string_view name);
    // The names `keep` takes, of at most `maxEntries` entries read: a folder
    // filled with junk names costs a bounded time. `complete` tells whether
    // every entry was read.
    QStringList names(NameFilter keep, qsizetype maxEntries, bool* complete = nullptr) const;

    // A descriptor of the plain file `name`, opened for reading, or -1 with
    // the reason; the caller closes it. Never waits on a pipe or device.
    int openFile(const QString& name, qint64 maxBytes, Refusal* refusal) const;
    // The whole plain file `name` when it holds at most `maxBytes`.
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes, Refusal* refusal) const;
    // Throws StorageError.
    void write(const QString& name, const QByteArray& bytes) const;
    // Removes the entry itself (a link, not what it points to); a folder
    // with everything in it.
    void remove(const QString& name) const;

private:
    explicit FolderHandle(int fd)
        : m_fd(fd)
    {
    }

    int m_fd = -1;
};
