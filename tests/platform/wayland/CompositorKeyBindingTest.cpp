#include "CompositorKeyBinding.h"
#include "WaylandKeyboard.h"

#include <gtest/gtest.h>

// Without a compositor the keyboard knows no keymap; the key is then named
// as the system's default layout (US here) has it.
class CompositorKeyBindingTest : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv("WAYLAND_DISPLAY"); }
};

TEST_F(CompositorKeyBindingTest, givesSwayTheBindsymLineOfTheShortcut)
{
    WaylandKeyboard keyboard;
    CompositorKeyBinding binding(keyboard, true);
    EXPECT_EQ(binding.registerHotKey({QStringLiteral("AB04")}, Qt::ControlModifier), CompositorKeyBinding::notOffered);
    const struct {
        const char* key;
        Qt::KeyboardModifiers modifiers;
        const char* line;
    } cases[] = {
        {"AB04", Qt::ControlModifier | Qt::AltModifier, "bindsym Ctrl+Alt+v exec paxlet --panel"},
        {"AE02", Qt::ControlModifier | Qt::ShiftModifier, "bindsym Ctrl+Shift+2 exec paxlet --panel"},
        {"FK05", Qt::MetaModifier, "bindsym Mod4+F5 exec paxlet --panel"},
    };
    for (const auto& c : cases) {
        const std::optional<ManualKeyBinding> manual =
            binding.manualBinding({QString::fromLatin1(c.key)}, c.modifiers);
        ASSERT_TRUE(manual) << c.key;
        EXPECT_EQ(manual->line, QString::fromLatin1(c.line));
        EXPECT_TRUE(manual->instruction.contains(QStringLiteral("~/.config/sway/config")));
    }
}

TEST_F(CompositorKeyBindingTest, givesOtherDesktopsTheCommand)
{
    WaylandKeyboard keyboard;
    const CompositorKeyBinding binding(keyboard, false);
    const std::optional<ManualKeyBinding> manual =
        binding.manualBinding({QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->line, QStringLiteral("paxlet --panel"));
}
