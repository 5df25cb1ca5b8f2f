#pragma once

#include "CommandLine.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Makes sure only one Paxlet records into one store: the first process to
// claim the lock in the store's folder keeps it for its whole run; a later
// one hands its request (show the panel, the settings, or quit) to the
// running process, through a socket in a folder only the user can enter,
// and then leaves. The running process confirms each request it takes; one
// that is quitting no longer does, and a launch meanwhile waits until the
// lock is free and records in its place.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& storeFolder, QObject* parent = nullptr);

    // How long a launch waits for a Paxlet that holds the lock but no
    // longer answers (it is quitting) to end.
    static constexpr int lockWaitMs = 10000;
    // How long the running Paxlet may take to confirm a request.
    static constexpr int confirmMs = 2000;

    // True when this process now owns the store, also when the lock file
    // cannot be written at all. False when another Paxlet runs on it and
    // has taken `request`, or holds the lock for longer than lockWaitMs
    // without answering.
    bool claim(CommandLine::Request request = CommandLine::Request::panel);
    // Hands `request` to the Paxlet running on the store, without claiming
    // it; false when none runs or it did not confirm the request.
    bool tell(CommandLine::Request request);
    // Takes no more requests; for the start of quitting.
    void stopAnswering();
    // Asked before each request is taken: while it says the process is
    // about to quit, requests are turned away unconfirmed.
    void setQuitting(std::function<bool()> quitting) { m_quitting = std::move(quitting); }

signals:
    // Another launch handed this process a request.
    void requested(CommandLine::Request request);

private:
    bool lock(int waitMs);
    void listen();

    QString m_socketName; // empty: no private folder for it
    QLockFile m_lock;
    QLocalServer m_server;
    std::function<bool()> m_quitting;
};
