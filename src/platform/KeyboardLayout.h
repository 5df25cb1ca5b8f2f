#pragma once

#include "KeyPosition.h"

#include <QObject>

#include <optional>

class QKeyEvent;

// The keyboard as the desktop has it now: which place a pressed key sits at,
// and what the active layout prints there. A layout switch or a new keyboard
// announces itself through changed().
class KeyboardLayout : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The place of the key a key event came from; none when the event carries
    // no key the keyboard knows (a synthesised event without a scan code).
    virtual std::optional<KeyPosition> position(const QKeyEvent& event) const = 0;
    // What the active layout types on the key without modifiers: "v", "ö",
    // "é", "^" for a dead circumflex; empty when the key types no character
    // (Return, F1) or the keyboard has no such key.
    virtual QString character(const KeyPosition& key) const = 0;

signals:
    // Another layout became active, or the keyboard or its map changed.
    void changed();
};
