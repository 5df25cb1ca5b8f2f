#include "DeviceFolder.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QRegularExpression& generationFile()
{
    static const QRegularExpression pattern(QStringLiteral("^(snapshot|journal)-([1-9][0-9]{0,8})\\.jsonl$"));
    return pattern;
}

} // namespace

DeviceFolder::DeviceFolder(const QString& containerPath, const QString& deviceId)
    : m_containerPath(containerPath)
    , m_deviceId(deviceId)
    , m_path(QDir(containerPath).filePath(deviceId))
{
}

bool DeviceFolder::isDeviceId(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return pattern.match(name).hasMatch();
}

QStringList DeviceFolder::deviceIds(const QString& containerPath)
{
    QStringList ids;
    const QDir container(containerPath);
    for (const QString& name : container.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (isDeviceId(name) && !QFileInfo(container.filePath(name)).isSymLink())
            ids.append(name);
    }
    return ids;
}

QString DeviceFolder::blobsPath() const
{
    return QDir(m_path).filePath(QStringLiteral("blobs"));
}

QList<int> DeviceFolder::generations() const
{
    QList<int> result;
    const QDir dir(m_path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = generationFile().match(name);
        if (match.hasMatch() && match.captured(1) == QLatin1String("snapshot")
            && AtomicFile::isPlainFile(dir.filePath(name)))
            result.append(match.captured(2).toInt());
    }
    return result;
}

int DeviceFolder::generation() const
{
    const QList<int> all = generations();
    return all.isEmpty() ? 0 : *std::max_element(all.cbegin(), all.cend());
}

QString DeviceFolder::snapshotPath(int generation) const
{
    return QDir(m_path).filePath(QStringLiteral("snapshot-%1.jsonl").arg(generation));
}

QString DeviceFolder::journalPath(int generation) const
{
    return QDir(m_path).filePath(QStringLiteral("journal-%1.jsonl").arg(generation));
}

bool DeviceFolder::hasNoLinks() const
{
    for (const QString& folder : {m_containerPath, m_path, blobsPath()}) {
        if (QFileInfo(folder).isSymLink())
            return false;
    }
    return true;
}

void DeviceFolder::removeGenerationsBefore(int generation) const
{
    QDir dir(m_path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = generationFile().match(name);
        if (match.hasMatch() && match.captured(2).toInt() < generation)
            dir.remove(name);
    }
}
