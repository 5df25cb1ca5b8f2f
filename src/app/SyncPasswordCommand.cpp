#include "SyncPasswordCommand.h"

#include "SyncPassword.h"

#include <QIODevice>

#include <sodium.h>

SyncPasswordCommand::Outcome SyncPasswordCommand::run(QIODevice& input, const QString& syncFolder,
                                                      const QString& containerId, KeyVault& vault,
                                                      const SyncKey::Limits& limits)
{
    QByteArray password = input.readLine(maxPasswordBytes + 2);
    const bool complete = password.endsWith('\n') || input.atEnd();
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    Outcome outcome;
    if (!complete || password.size() > maxPasswordBytes) {
        outcome.message = QStringLiteral("Das Passwort ist zu lang (höchstens %1 Bytes).").arg(maxPasswordBytes);
    } else if (password.isEmpty()) {
        outcome.message = QStringLiteral("Auf der Standardeingabe steht kein Passwort.");
    } else {
        const SyncPassword::Result result = SyncPassword::enter(syncFolder, containerId, password, false, vault, limits);
        switch (result.outcome) {
        case SyncPassword::Outcome::created:
            outcome = {0, QStringLiteral("Das Passwort für den Abgleich ist festgelegt. Auf jedem weiteren Computer "
                                         "wird dasselbe Passwort gebraucht.")};
            break;
        case SyncPassword::Outcome::accepted:
            outcome = {0, QStringLiteral("Das Passwort passt zum Sync-Ordner.")};
            break;
        default:
            outcome.message = result.message;
            break;
        }
        if (outcome.exitCode == 0)
            outcome.message += QStringLiteral(" Paxlet verwendet es ab dem nächsten Start. Der Schlüssel liegt %1.")
                                   .arg(result.keptAt);
    }
    sodium_memzero(password.data(), size_t(password.size()));
    return outcome;
}
