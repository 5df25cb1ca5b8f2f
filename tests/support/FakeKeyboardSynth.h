#pragma once

#include "KeyboardSynth.h"

#include <QList>

// Records the key events instead of posting them.
class FakeKeyboardSynth : public KeyboardSynth {
public:
    struct Event {
        quint32 keyCode;
        bool down;
        quint64 flags;
        bool operator==(const Event&) const = default;
    };

    bool isAvailable() override { return available; }
    void postKey(quint32 keyCode, bool down, quint64 flags) override { events.append({keyCode, down, flags}); }

    bool available = true;
    QList<Event> events;
};
