#pragma once

#include <QString>

// Plays the short system sounds that confirm an action: "Tink" when a copy is
// recorded, "Pop" when a clip is pasted.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the named sound once, without waiting for it; unknown names and
    // a missing audio device are silently ignored.
    virtual void play(const QString& name) = 0;
};
