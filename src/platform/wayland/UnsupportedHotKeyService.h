#pragma once

#include "HotKeyService.h"

// A session whose compositor lets no program take a global key: the key is
// bound in the compositor's own settings to run `paxlet --panel`, which
// reaches the running Paxlet through its single-instance channel.
class UnsupportedHotKeyService : public HotKeyService {
    Q_OBJECT

public:
    // The status registerHotKey() gives: the session holds keys for no one.
    static constexpr int notOffered = -1;

    using HotKeyService::HotKeyService;

    int registerHotKey(const KeyPosition&, Qt::KeyboardModifiers) override { return notOffered; }
    void unregisterHotKey() override {}
};
