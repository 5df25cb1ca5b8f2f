#include "CommandLine.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Request = CommandLine::Request;

TEST(CommandLineTest, OptionsAndMistakes)
{
    const struct {
        QStringList arguments;
        Request request;
        bool help;
        bool version;
        const char* error;
    } cases[] = {
        {{}, Request::panel, false, false, ""},
        {{QStringLiteral("--panel")}, Request::panel, false, false, ""},
        {{QStringLiteral("--settings")}, Request::settings, false, false, ""},
        {{QStringLiteral("--quit")}, Request::quit, false, false, ""},
        {{QStringLiteral("--set-sync-password")}, Request::setSyncPassword, false, false, ""},
        {{QStringLiteral("--help")}, Request::panel, true, false, ""},
        {{QStringLiteral("-h"), QStringLiteral("--quit")}, Request::quit, true, false, ""},
        {{QStringLiteral("--version")}, Request::panel, false, true, ""},
        {{QStringLiteral("--quit"), QStringLiteral("--version")}, Request::quit, false, true, ""},
        {{QStringLiteral("--beenden")}, Request::panel, false, false, "Unbekannte Option „--beenden“."},
        {{QStringLiteral("-v")}, Request::panel, false, false, "Unbekannte Option „-v“."},
        {{QStringLiteral("--panel=1")}, Request::panel, false, false, "Unbekannte Option „--panel=1“."},
        {{QStringLiteral("panel")}, Request::panel, false, false, "Unbekannte Option „panel“."},
        {{QStringLiteral("--version"), QStringLiteral("--bogus")}, Request::panel, false, true,
         "Unbekannte Option „--bogus“."},
        {{QStringLiteral("--quit"), QStringLiteral("--settings")}, Request::settings, false, false,
         "Bitte nur eine der Optionen --panel, --settings, --quit und --set-sync-password angeben."},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.request, c.request) << what;
        EXPECT_EQ(line.help, c.help) << what;
        EXPECT_EQ(line.version, c.version) << what;
        EXPECT_EQ(line.error, QString::fromUtf8(c.error)) << what;
    }
}

// Every option has exactly one line of the help, in German, and the help
// fits a terminal of 80 columns.
TEST(CommandLineTest, HelpNamesEveryOptionInGermanOnOneLine)
{
    const QString help = CommandLine::helpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Aufruf: paxlet [Option]")));
    EXPECT_TRUE(help.contains(QStringLiteral("Beendet das laufende Paxlet.")));
    const QStringList lines = help.split(u'\n');
    for (const char* option : {"--panel", "--settings", "--quit", "--set-sync-password", "--version", "--help"}) {
        const QRegularExpression optionLine(QStringLiteral("^  (-h, )?%1 +\\S").arg(QLatin1String(option)));
        EXPECT_EQ(lines.filter(optionLine).size(), 1) << option;
    }
    for (const QString& line : lines) {
        EXPECT_LT(line.size(), 80) << line.toStdString();
        if (line.startsWith(QStringLiteral("  "))) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("  -"))) << "a description goes on over a line: " << line.toStdString();
        }
    }
}

} // namespace
