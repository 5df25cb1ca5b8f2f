#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What Paxlet was started to do. Without options it records and, when it
// runs already, shows the running one's panel; the options ask the running
// Paxlet for its settings or to end, from a terminal or a launcher's
// desktop actions; --set-sync-password enters the sync password without the
// settings window, for scripted set-ups. --help and --version answer at
// once, without a desktop session and without asking the running Paxlet.
struct CommandLine {
    enum class Request { panel, settings, quit, setSyncPassword };

    Request request = Request::panel;
    bool help = false;
    bool version = false;
    // The German message for options that cannot be understood; empty when
    // everything was.
    QString error;

    // `arguments` without the program name.
    static CommandLine parse(const QStringList& arguments);
    // The German usage text for --help: one line per option.
    static QString helpText();
    // The line --version prints.
    static QString versionText();
};
