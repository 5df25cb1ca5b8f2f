#pragma once

#include "DetachedCall.h"
#include "SyncPassword.h"

#include <QObject>

#include <functional>
#include <memory>

// Enters the sync password from the settings window: the slow key
// derivation and the keyring, which may first ask its user to unlock it,
// run on a thread of their own that nothing waits for; the answer comes
// back on the main thread. One entry at a time.
class SyncPasswordEntry : public QObject {
    Q_OBJECT

public:
    SyncPasswordEntry(std::shared_ptr<KeyVault> vault, const QString& containerId,
                      SyncKey::Limits limits = SyncKey::Limits::moderate(), QObject* parent = nullptr);

    // Whether the container of `syncFolder` has a key file: then the
    // password was set on another computer and is asked for once.
    bool folderHasKeyFile(const QString& syncFolder) const;
    bool isBusy() const { return m_busy; }
    // See SyncPassword::enter; `done` is called on the main thread unless
    // the entry is gone by then. Ignored while another entry runs.
    void enter(const QString& syncFolder, const QString& password, bool renew,
               std::function<void(const SyncPassword::Result&)> done);

private:
    std::shared_ptr<KeyVault> m_vault;
    QString m_containerId;
    SyncKey::Limits m_limits;
    bool m_busy = false;
    DetachedCall m_call{this};
};
