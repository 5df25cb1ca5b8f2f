#include "DeviceFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

DeviceFolder::DeviceFolder(const QString& containerPath, const QString& deviceId)
    : m_deviceId(deviceId)
    , m_path(QDir(containerPath).filePath(deviceId))
{
}

bool DeviceFolder::isDeviceId(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return pattern.match(name).hasMatch();
}

QStringList DeviceFolder::deviceIds(const FolderHandle& container, QStringList* refused)
{
    QStringList ids;
    const auto uuidLength = [](std::string_view name) { return name.size() == 36; };
    for (const QString& name : container.names(uuidLength, maxEntries)) {
        if (!isDeviceId(name))
            continue;
        const FolderHandle::Entry entry = container.entry(name);
        if (entry == FolderHandle::Entry::folder)
            ids.append(name);
        else if (refused && entry == FolderHandle::Entry::foreign)
            refused->append(name);
    }
    ids.sort();
    return ids;
}

QStringList DeviceFolder::deviceIds(const QString& containerPath)
{
    return deviceIds(FolderHandle::openPath(containerPath));
}

QString DeviceFolder::snapshotName(int generation)
{
    return QStringLiteral("snapshot-%1.jsonl").arg(generation);
}

QString DeviceFolder::journalName(int generation)
{
    return QStringLiteral("journal-%1.jsonl").arg(generation);
}

std::optional<DeviceFolder::GenerationFile> DeviceFolder::generationFile(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(snapshot|journal)-([1-9][0-9]{0,8})\\.jsonl$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return GenerationFile{match.captured(1) == QLatin1String("snapshot"), match.captured(2).toInt()};
}

int DeviceFolder::generation(const FolderHandle& folder)
{
    int highest = 0;
    for (const QString& name : folder.names(mayBeGenerationFile, maxEntries)) {
        const std::optional<GenerationFile> file = generationFile(name);
        if (file && file->snapshot && file->generation > highest && folder.entry(name) == FolderHandle::Entry::file)
            highest = file->generation;
    }
    return highest;
}

qint64 DeviceFolder::lastWrittenMs(const FolderHandle& folder)
{
    const auto msOf = [](const struct stat& info) {
        return qint64(info.st_mtim.tv_sec) * 1000 + qint64(info.st_mtim.tv_nsec) / 1000000;
    };
    struct stat info {};
    if (!folder.isValid() || ::fstat(folder.descriptor(), &info) != 0)
        return 0;
    qint64 newest = msOf(info);
    for (const QString& name : folder.names(mayBeGenerationFile, maxEntries)) {
        if (::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            newest = std::max(newest, msOf(info));
    }
    return newest;
}

bool DeviceFolder::mayBeGenerationFile(std::string_view name)
{
    return name.ends_with(".jsonl") && (name.starts_with("snapshot-") || name.starts_with("journal-"));
}

QString DeviceFolder::blobsPath() const
{
    return QDir(m_path).filePath(QLatin1String(blobsName));
}

int DeviceFolder::generation() const
{
    return generation(FolderHandle::openPath(m_path));
}

QString DeviceFolder::snapshotPath(int generation) const
{
    return QDir(m_path).filePath(snapshotName(generation));
}

QString DeviceFolder::journalPath(int generation) const
{
    return QDir(m_path).filePath(journalName(generation));
}
