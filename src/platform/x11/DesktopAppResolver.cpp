#include "DesktopAppResolver.h"

#include "DesktopEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

namespace {

QString withoutDesktopSuffix(QString id)
{
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return id;
}

// When each applications folder was last changed; a new or removed entry
// changes its folder.
QString applicationFoldersStamp()
{
    QString stamp;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QFileInfo folder(QDir(data).filePath(QStringLiteral("applications")));
        stamp += folder.filePath() + u'=' + QString::number(folder.lastModified().toMSecsSinceEpoch()) + u';';
    }
    return stamp;
}

// The program an Exec line starts, without folder: "/usr/bin/foo %U" → "foo".
QString execProgram(const QString& exec)
{
    QString program = exec.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (program.startsWith(u'"'))
        program = exec.section(u'"', 1, 1);
    return QFileInfo(program).fileName();
}

QString processProgram(quint32 pid)
{
    if (pid == 0)
        return {};
    return QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
}

} // namespace

RunningApp DesktopAppResolver::resolve(const WindowIdentity& window)
{
    RunningApp app;
    if (const std::optional<DesktopEntry> entry = match(window)) {
        app.bundleID = entry->id;
        app.localizedName = entry->name;
        app.terminal = entry->terminalEmulator;
        return app;
    }
    for (const QString& id : {window.gtkApplicationId, withoutDesktopSuffix(window.kdeDesktopFile), window.wmClass,
                              window.wmInstance}) {
        if (!id.isEmpty()) {
            app.bundleID = id;
            break;
        }
    }
    if (!window.wmClass.isEmpty())
        app.localizedName = window.wmClass;
    return app;
}

std::optional<DesktopEntry> DesktopAppResolver::match(const WindowIdentity& window)
{
    const QList<DesktopEntry>& installed = entries();
    const auto first = [&](const std::function<bool(const DesktopEntry&)>& test) -> std::optional<DesktopEntry> {
        for (const DesktopEntry& entry : installed) {
            if (test(entry))
                return entry;
        }
        return std::nullopt;
    };
    const auto sameText = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };

    for (const QString& id : {window.gtkApplicationId, withoutDesktopSuffix(window.kdeDesktopFile)}) {
        if (id.isEmpty())
            continue;
        if (auto entry = first([&](const DesktopEntry& e) { return e.id == id; }))
            return entry;
    }
    const QStringList classes{window.wmClass, window.wmInstance};
    for (const QString& wmClass : classes) {
        if (auto entry = first([&](const DesktopEntry& e) { return sameText(wmClass, e.startupWMClass); }))
            return entry;
    }
    for (const QString& wmClass : classes) {
        if (auto entry = first([&](const DesktopEntry& e) { return sameText(wmClass, e.id); }))
            return entry;
    }
    const QString program = processProgram(window.pid);
    return first([&](const DesktopEntry& e) { return !program.isEmpty() && execProgram(e.exec) == program; });
}

const QList<DesktopEntry>& DesktopAppResolver::entries()
{
    const QString stamp = applicationFoldersStamp();
    if (!m_loaded || stamp != m_foldersStamp) {
        m_entries = DesktopEntries::all();
        m_foldersStamp = stamp;
        m_loaded = true;
    }
    return m_entries;
}
