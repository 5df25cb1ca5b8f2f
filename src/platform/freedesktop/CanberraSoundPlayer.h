#pragma once

#include "SoundPlayer.h"

struct ca_context;

// Event sounds through libcanberra from the desktop's sound theme (the
// freedesktop theme when the desktop sets none), so the desktop's sound
// settings apply. "Tink" plays the theme's "message-new-instant" event and
// "Pop" its "complete" event. The audio connection is opened on the first
// sound; when it cannot be opened, every sound stays silent.
class CanberraSoundPlayer : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

    void play(const QString& name) override;

    // The theme event played for a sound name; empty for unknown names.
    static QString eventId(const QString& name);

private:
    bool open();

    ca_context* m_context = nullptr;
    bool m_failed = false;
};
