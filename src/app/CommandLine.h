#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What Paxlet was started to do. Without options it records and, when it
// runs already, shows the running one's panel; the options ask the running
// Paxlet for its settings or to end, from a terminal or a launcher's
// desktop actions; --set-sync-password enters the sync password without the
// settings window, for scripted set-ups.
struct CommandLine {
    enum class Request { panel, settings, quit, setSyncPassword };

    Request request = Request::panel;
    bool help = false;
    // The German message for options that cannot be understood; empty when
    // everything was.
    QString error;

    // `arguments` without the program name.
    static CommandLine parse(const QStringList& arguments);
    // The German usage text for --help.
    static QString helpText();
};
