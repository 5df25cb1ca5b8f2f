#include "CanberraSoundPlayer.h"

#include <gtest/gtest.h>

// The test machine may have no audio device at all: playing must then stay
// silent and return at once, again and again.
TEST(CanberraSoundPlayerTest, PlaysKnownSoundsAndIgnoresOthersWithoutAudio)
{
    EXPECT_FALSE(CanberraSoundPlayer::eventId(QStringLiteral("Tink")).isEmpty());
    EXPECT_FALSE(CanberraSoundPlayer::eventId(QStringLiteral("Pop")).isEmpty());
    EXPECT_TRUE(CanberraSoundPlayer::eventId(QStringLiteral("Basso")).isEmpty());
    CanberraSoundPlayer player;
    for (int i = 0; i < 3; ++i) {
        player.play(QStringLiteral("Tink"));
        player.play(QStringLiteral("Pop"));
        player.play(QStringLiteral("Basso"));
    }
}
