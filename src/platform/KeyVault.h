#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where the desktop keeps secrets of the user (the sync key), each under a
// name. Both operations may be called from any thread and return within a
// bounded time, which may be long (a keyring asking its user to unlock it):
// never on the main thread.
class KeyVault {
public:
    virtual ~KeyVault() = default;

    // The secret kept under `name`; nothing when none is kept or it cannot
    // be read.
    virtual std::optional<QByteArray> load(const QString& name) = 0;
    // False when the secret could not be kept.
    virtual bool store(const QString& name, const QByteArray& secret) = 0;
    // Where the secret of that name is kept now, in German, to complete
    // "Der Schlüssel liegt …" (for example "im Schlüsselbund der
    // Arbeitsumgebung").
    virtual QString placeOf(const QString& name) = 0;
};
