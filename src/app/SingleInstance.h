#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// Makes sure only one Paxlet records into one store: the first process to
// claim the lock in the store's folder keeps it for its whole run; a later
// one asks the running process, through a socket in a folder only the user
// can enter, to show its panel and then leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& storeFolder, QObject* parent = nullptr);

    // True when this process now owns the store. False when another Paxlet
    // runs on it; that one has been asked to show its panel.
    bool claim();

signals:
    // Another launch asked this process to show the panel.
    void showRequested();

private:
    QString m_socketName; // empty: no private folder for it
    QLockFile m_lock;
    QLocalServer m_server;
};
