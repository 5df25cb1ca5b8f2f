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
    void requestAccess() override { ++accessRequests; }
    QString unavailableReason() const override { return reason; }
    bool canAskAgain() const override { return refused; }
    void askAgain() override { ++askedAgain; }

    bool available = true;
    QList<Event> events;
    int accessRequests = 0;
    QString reason;
    bool refused = false; // the user refused; askAgain() asks anew
    int askedAgain = 0;
};
