#include "DesktopEntry.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

const QString desktopEntryGroup = QStringLiteral("Desktop Entry");

// \s, \n, \t, \r and \\ stand for a space, a newline, a tab, a carriage
// return and a backslash; any other backslash stays as written.
QString unescaped(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        switch (value[i + 1].unicode()) {
        case 's': result.append(u' '); break;
        case 'n': result.append(u'\n'); break;
        case 't': result.append(u'\t'); break;
        case 'r': result.append(u'\r'); break;
        case '\\': result.append(u'\\'); break;
        default: result.append(c); continue;
        }
        ++i;
    }
    return result;
}

// The keys of the [Desktop Entry] group, as written (locale suffix included).
QHash<QString, QString> desktopEntryKeys(const QByteArray& contents)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (inGroup)
                break; // the group ends where the next one begins
            inGroup = line == u'[' + desktopEntryGroup + u']';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key)) // the first of repeated keys counts
            keys.insert(key, unescaped(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

// Locale suffixes to try, most specific first: lang_COUNTRY, then lang.
QStringList localeSuffixes(const QLocale& locale)
{
    const QString name = locale.name(); // "de_DE"
    QStringList suffixes{name};
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore > 0)
        suffixes.append(name.left(underscore));
    return suffixes;
}

// The value for the locale, else the plain one; none when empty or absent.
std::optional<QString> localised(const QHash<QString, QString>& keys, const QString& key, const QLocale& locale)
{
    for (const QString& suffix : localeSuffixes(locale)) {
        const QString value = keys.value(key + u'[' + suffix + u']');
        if (!value.isEmpty())
            return value;
    }
    const QString value = keys.value(key);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& contents, const QString& id, const QLocale& locale)
{
    const QHash<QString, QString> keys = desktopEntryKeys(contents);
    const std::optional<QString> name = localised(keys, QStringLiteral("Name"), locale);
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") || !name)
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.name = *name;
    entry.icon = localised(keys, QStringLiteral("Icon"), locale).value_or(QString());
    entry.exec = keys.value(QStringLiteral("Exec"));
    entry.startupWMClass = keys.value(QStringLiteral("StartupWMClass"));
    entry.noDisplay = keys.value(QStringLiteral("NoDisplay")) == QLatin1String("true");
    entry.hidden = keys.value(QStringLiteral("Hidden")) == QLatin1String("true");
    entry.terminalEmulator =
        keys.value(QStringLiteral("Categories")).split(u';').contains(QLatin1String("TerminalEmulator"));
    return entry;
}
