#include "CommandLine.h"

#include "BuildInfo.h"

#include <algorithm>
#include <array>

namespace {

// What an option asks for: one of the requests, or an answer printed at once.
enum class Answer { none, help, version };

struct Option {
    const char* name;
    const char* shortName; // or null
    CommandLine::Request request;
    Answer answer;
    const char* description;
};

constexpr std::array<Option, 6> options{{
    {"--panel", nullptr, CommandLine::Request::panel, Answer::none, "Öffnet die Ablage (so wie ein zweiter Start)."},
    {"--settings", nullptr, CommandLine::Request::settings, Answer::none, "Öffnet die Einstellungen."},
    {"--quit", nullptr, CommandLine::Request::quit, Answer::none, "Beendet das laufende Paxlet."},
    {"--set-sync-password", nullptr, CommandLine::Request::setSyncPassword, Answer::none,
     "Liest das Sync-Passwort aus der Standardeingabe."},
    {"--version", nullptr, CommandLine::Request::panel, Answer::version, "Zeigt die Version."},
    {"--help", "-h", CommandLine::Request::panel, Answer::help, "Zeigt diese Hilfe."},
}};

bool names(const Option& option, const QString& argument)
{
    return argument == QLatin1String(option.name) || (option.shortName && argument == QLatin1String(option.shortName));
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    int requests = 0;
    for (const QString& argument : arguments) {
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const Option& o) { return names(o, argument); });
        if (option == options.end()) {
            line.error = QStringLiteral("Unbekannte Option „%1“.").arg(argument);
            return line;
        }
        switch (option->answer) {
        case Answer::help:
            line.help = true;
            break;
        case Answer::version:
            line.version = true;
            break;
        case Answer::none:
            line.request = option->request;
            ++requests;
            break;
        }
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
    for (const Option& option : options) {
        QString name = QLatin1String(option.name);
        if (option.shortName)
            name.prepend(QLatin1String(option.shortName) + QStringLiteral(", "));
        text += QStringLiteral("  %1  %2\n").arg(name, -19).arg(QString::fromUtf8(option.description));
    }
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("Paxlet %1 (Build %2)\n")
        .arg(QLatin1String(BuildInfo::shortVersion), QLatin1String(BuildInfo::buildNumber));
}
