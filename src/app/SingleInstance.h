#pragma once

#include "CommandLine.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// Makes sure only one Paxlet records into one store: the first process to
// claim the lock in the store's folder keeps it for its whole run; a later
// one hands its request (show the panel, the settings, or quit) to the
// running process, through a socket in a folder only the user can enter,
// and then leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& storeFolder, QObject* parent = nullptr);

    // True when this process now owns the store, also when the lock file
    // cannot be written at all. False when another Paxlet runs on it; that
    // one has been handed `request`.
    bool claim(CommandLine::Request request = CommandLine::Request::panel);
    // Hands `request` to the Paxlet running on the store, without claiming
    // it; false when none runs.
    bool tell(CommandLine::Request request);

signals:
    // Another launch handed this process a request.
    void requested(CommandLine::Request request);

private:
    // Whether the process named in a lock file we could not take still runs;
    // true when the file does not say.
    bool holderRuns() const;

    QString m_socketName; // empty: no private folder for it
    QLockFile m_lock;
    QLocalServer m_server;
};
