#include "XdgAutostartLoginItem.h"

#include "DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// One argument of an Exec line, quoted as the desktop-entry format asks:
// inside double quotes, the characters " ` $ and \ are escaped by a
// backslash and a percent sign is doubled; then the value as a whole is
// escaped as a string, so that backslashes double once more and a line
// break cannot start a new key.
QString quotedArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'%', QStringLiteral("%%"));
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'\n', QStringLiteral("\\n"));
    quoted.replace(u'\r', QStringLiteral("\\r"));
    return u'"' + quoted + u'"';
}

QString refusal(const char* what, const QString& reason)
{
    return QCoreApplication::translate("XdgAutostartLoginItem", what).arg(reason);
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(const QString& program)
    : m_program(program)
{
}

QString XdgAutostartLoginItem::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/paxlet.desktop");
}

QByteArray XdgAutostartLoginItem::entry(const QString& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Paxlet\n"
           "Exec="
           + quotedArgument(program).toUtf8()
           + "\n"
             "X-GNOME-Autostart-enabled=true\n";
}

bool XdgAutostartLoginItem::isEnabled() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<DesktopEntry> parsed = DesktopEntry::parse(file.readAll(), QStringLiteral("paxlet"));
    return parsed && !parsed->hidden;
}

std::optional<QString> XdgAutostartLoginItem::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return refusal("Der Autostart-Eintrag konnte nicht entfernt werden: %1", file.errorString());
        return std::nullopt;
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return refusal("Der Ordner für den Autostart konnte nicht angelegt werden: %1", QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry(m_program)) < 0 || !file.commit())
        return refusal("Der Autostart-Eintrag konnte nicht geschrieben werden: %1", file.errorString());
    return std::nullopt;
}
