#include "CommandLine.h"

#include <algorithm>
#include <array>

namespace {

struct Option {
    const char* name;
    CommandLine::Request request;
    const char* description;
};

constexpr std::array<Option, 4> options{{
    {"--panel", CommandLine::Request::panel, "Öffnet die Ablage (so wie ein zweiter Start)."},
    {"--settings", CommandLine::Request::settings, "Öffnet die Einstellungen."},
    {"--quit", CommandLine::Request::quit, "Beendet das laufende Paxlet."},
    {"--set-sync-password", CommandLine::Request::setSyncPassword,
     "Liest das Passwort für den Abgleich von der Standardeingabe\n"
     "                       und speichert den Schlüssel dazu."},
}};

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    int requests = 0;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.help = true;
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                          [&](const Option& o) { return argument == QLatin1String(o.name); });
        if (option == options.end()) {
            line.error = QStringLiteral("Unbekannte Option „%1“.").arg(argument);
            return line;
        }
        line.request = option->request;
        ++requests;
    }
    if (requests > 1)
        line.error = QStringLiteral("Bitte nur eine der Optionen --panel, --settings, --quit und "
                                    "--set-sync-password angeben.");
    return line;
}

QString CommandLine::helpText()
{
    QString text = QStringLiteral("Aufruf: paxlet [Option]\n\n"
                                  "Paxlet merkt sich, was du kopierst. Läuft es schon, wendet sich der Aufruf an\n"
                                  "das laufende Paxlet.\n\nOptionen:\n");
    for (const Option& option : options)
        text += QStringLiteral("  %1  %2\n").arg(QLatin1String(option.name), -19).arg(QString::fromUtf8(option.description));
    text += QStringLiteral("  %1  %2\n").arg(QStringLiteral("-h, --help"), -19).arg(QStringLiteral("Zeigt diese Hilfe."));
    return text;
}
