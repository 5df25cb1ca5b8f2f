#pragma once

#include "KeyboardSynth.h"

#include <QList>

// Records the key events instead of posting them.
class FakeKeyboardSynth : public KeyboardSynth {
public:
    struct Event {
        QKeyCombination keys;
        bool down;
        bool operator==(const Event&) const = default;
    };

    bool isAvailable() override { return available; }
    void postKey(QKeyCombination keys, bool down) override { events.append({keys, down}); }

    bool available = true;
    QList<Event> events;
};
