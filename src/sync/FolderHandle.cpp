#include "FolderHandle.h"

#include "StorageError.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <utility>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String temporarySuffix(".paxlet-tmp");

// Deeper trees are not ours: nothing this program writes nests so far.
constexpr int maxRemoveDepth = 8;

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

FolderHandle::Entry entryOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return FolderHandle::Entry::file;
    if (S_ISDIR(info.st_mode))
        return FolderHandle::Entry::folder;
    return FolderHandle::Entry::foreign;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(left, 1 << 20)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

void removeAt(int parent, const QByteArray& name, int depth)
{
    if (::unlinkat(parent, name.constData(), 0) == 0 || errno != EISDIR || depth > maxRemoveDepth)
        return;
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (DIR* dir = ::fdopendir(fd)) {
        QList<QByteArray> names;
        while (const dirent* item = ::readdir(dir)) {
            const QByteArray entry(item->d_name);
            if (entry != "." && entry != "..")
                names.append(entry);
        }
        for (const QByteArray& entry : std::as_const(names))
            removeAt(::dirfd(dir), entry, depth + 1);
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
}

QString markText(const struct stat& info)
{
    return QStringLiteral("%1:%2:%3.%4")
        .arg(info.st_ino)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

} // namespace

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FolderHandle FolderHandle::openPath(const QString& path)
{
    return FolderHandle(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderHandle FolderHandle::child(const QString& name, Entry* entry) const
{
    const Entry found = this->entry(name);
    if (entry)
        *entry = found;
    if (found != Entry::folder)
        return {};
    return FolderHandle(::openat(m_fd, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FolderHandle FolderHandle::ensureChild(const QString& name, bool* replaced) const
{
    const auto unwritable = [] { return StorageError(QStringLiteral("Der Abgleichsordner ist nicht beschreibbar.")); };
    if (!isValid())
        throw unwritable();
    Entry found = entry(name);
    if (found == Entry::foreign) {
        remove(name);
        *replaced = true;
        found = Entry::none;
    }
    if (found == Entry::none && ::mkdirat(m_fd, encoded(name).constData(), 0700) != 0 && errno != EEXIST)
        throw unwritable();
    FolderHandle folder = child(name);
    // The mode given to mkdir passes through the umask; a folder of ours is
    // the user's alone whatever the umask says.
    if (!folder.isValid() || ::fchmod(folder.m_fd, 0700) != 0)
        throw unwritable();
    return folder;
}

FolderHandle::Entry FolderHandle::entry(const QString& name, qint64* size) const
{
    struct stat info {};
    if (m_fd < 0 || ::fstatat(m_fd, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::none;
    if (size)
        *size = info.st_size;
    return entryOf(info);
}

QString FolderHandle::mark(const QString& name) const
{
    struct stat info {};
    if (m_fd < 0 || ::fstatat(m_fd, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return markText(info);
}

QString FolderHandle::markOf(int fd)
{
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return {};
    return markText(info);
}

QStringList FolderHandle::names() const
{
    return names([](std::string_view) { return true; }, std::numeric_limits<qsizetype>::max());
}

QStringList FolderHandle::names(NameFilter keep, qsizetype maxEntries, bool* complete) const
{
    if (complete)
        *complete = true;
    QStringList result;
    const int fd = m_fd < 0 ? -1 : ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return result;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return result;
    }
    qsizetype read = 0;
    while (const dirent* item = ::readdir(dir)) {
        if (++read > maxEntries) {
            if (complete)
                *complete = false;
            break;
        }
        const std::string_view name(item->d_name);
        if (name != "." && name != ".." && keep(name))
            result.append(QFile::decodeName(item->d_name));
    }
    ::closedir(dir);
    return result;
}

int FolderHandle::openFile(const QString& name, qint64 maxBytes, Refusal* refusal) const
{
    // Looked at before opening, so that a device or pipe is never opened,
    // and again after, so that nothing swapped in between is read.
    struct stat before {};
    if (m_fd < 0 || ::fstatat(m_fd, encoded(name).constData(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
        *refusal = Refusal::missing;
        return -1;
    }
    if (!S_ISREG(before.st_mode)) {
        *refusal = S_ISDIR(before.st_mode) ? Refusal::missing : Refusal::foreign;
        return -1;
    }
    if (before.st_size > maxBytes) {
        *refusal = Refusal::tooLarge;
        return -1;
    }
    const int fd = ::openat(m_fd, encoded(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat after {};
    if (fd < 0 || ::fstat(fd, &after) != 0 || !S_ISREG(after.st_mode) || after.st_ino != before.st_ino
        || after.st_dev != before.st_dev) {
        if (fd >= 0)
            ::close(fd);
        *refusal = fd < 0 && errno == ENOENT ? Refusal::missing : Refusal::foreign;
        return -1;
    }
    *refusal = Refusal::none;
    return fd;
}

std::optional<QByteArray> FolderHandle::read(const QString& name, qint64 maxBytes, Refusal* refusal) const
{
    const int fd = openFile(name, maxBytes, refusal);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *refusal = Refusal::failed;
            break;
        }
        if (got == 0)
            break;
        if (bytes.size() + got > maxBytes) {
            *refusal = Refusal::tooLarge; // grew after it was looked at
            break;
        }
        bytes.append(buffer, got);
    }
    ::close(fd);
    if (*refusal != Refusal::none)
        return std::nullopt;
    return bytes;
}

void FolderHandle::write(const QString& name, const QByteArray& bytes) const
{
    const QByteArray temporary = encoded(QLatin1Char('.') + name + QLatin1Char('.')
                                         + QString::number(QRandomGenerator::system()->generate64(), 36)
                                         + temporarySuffix);
    const int fd = m_fd < 0 ? -1
                            : ::openat(m_fd, temporary.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0)
        written = ::close(fd) == 0 && written;
    if (written && ::renameat(m_fd, temporary.constData(), m_fd, encoded(name).constData()) == 0) {
        ::fsync(m_fd);
        return;
    }
    if (fd >= 0)
        ::unlinkat(m_fd, temporary.constData(), 0);
    throw StorageError(QStringLiteral("Die Datei „%1“ im Abgleichsordner konnte nicht geschrieben werden.").arg(name));
}

void FolderHandle::remove(const QString& name) const
{
    if (m_fd >= 0)
        removeAt(m_fd, encoded(name), 0);
}
