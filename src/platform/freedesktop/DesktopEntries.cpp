#include "DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStandardPaths>

namespace DesktopEntries {
namespace {

const QString suffix = QStringLiteral(".desktop");

// ID → file, the first data folder winning.
QMap<QString, QString> desktopFiles()
{
    QMap<QString, QString> files;
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& dataFolder : dataFolders) {
        const QDir applications(QDir(dataFolder).filePath(QStringLiteral("applications")));
        QDirIterator it(applications.path(), {u'*' + suffix}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = applications.relativeFilePath(path);
            id.chop(suffix.size());
            id.replace(u'/', u'-');
            if (!files.contains(id))
                files.insert(id, path);
        }
    }
    return files;
}

std::optional<DesktopEntry> installed(const QString& path, const QString& id, const QLocale& locale)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<DesktopEntry> entry = DesktopEntry::parse(file.readAll(), id, locale);
    if (entry && entry->hidden)
        return std::nullopt;
    return entry;
}

} // namespace

std::optional<DesktopEntry> find(const QString& id, const QLocale& locale)
{
    const QMap<QString, QString> files = desktopFiles();
    const auto it = files.constFind(id);
    return it != files.constEnd() ? installed(*it, id, locale) : std::nullopt;
}

QList<DesktopEntry> all(const QLocale& locale)
{
    QList<DesktopEntry> entries;
    const QMap<QString, QString> files = desktopFiles();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (std::optional<DesktopEntry> entry = installed(it.value(), it.key(), locale))
            entries.append(*entry);
    }
    return entries;
}

} // namespace DesktopEntries
