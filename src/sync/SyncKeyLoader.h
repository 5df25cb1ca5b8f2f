#pragma once

#include "DetachedCall.h"
#include "SyncKey.h"

#include <QObject>

#include <functional>
#include <memory>

class KeyVault;

// Reads the kept sync key of a container on a thread of its own: the
// keyring may take long to answer (it asks its user to unlock it first),
// and neither the main thread nor quitting waits for it. The answer comes
// on the main thread, unless the loader is gone by then.
class SyncKeyLoader : public QObject {
    Q_OBJECT

public:
    SyncKeyLoader(std::shared_ptr<KeyVault> vault, const QString& containerId, QObject* parent = nullptr);

    // `done` gets the key, or nothing when none is kept.
    void load(std::function<void(std::shared_ptr<const SyncKey>)> done);

private:
    std::shared_ptr<KeyVault> m_vault;
    QString m_containerId;
    DetachedCall m_call{this};
};
