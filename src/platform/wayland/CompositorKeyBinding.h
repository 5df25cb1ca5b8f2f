#pragma once

#include "HotKeyService.h"

class WaylandKeyboard;

// A Wayland session whose compositor lets no program take a global key:
// the user binds the combination in the compositor's own settings to run
// `paxlet --panel`, which reaches the running Paxlet through its
// single-instance channel. For sway that is one line of its configuration,
// naming the key by what the layout types on it, as sway's bindsym does.
class CompositorKeyBinding : public HotKeyService {
    Q_OBJECT

public:
    // The status registerHotKey() gives: the session holds keys for no one.
    static constexpr int notOffered = -1;

    CompositorKeyBinding(const WaylandKeyboard& keyboard, bool sway, QObject* parent = nullptr);

    int registerHotKey(const KeyPosition&, Qt::KeyboardModifiers) override { return notOffered; }
    void unregisterHotKey() override {}
    std::optional<ManualKeyBinding> manualBinding(const KeyPosition& key,
                                                  Qt::KeyboardModifiers modifiers) const override;

private:
    const WaylandKeyboard& m_keyboard;
    bool m_sway;
};
