#include "GnomeKeyBinding.h"
#include "WaylandKeyboard.h"
#include "support/GnomeShortcutSchemas.h"

#include <gtest/gtest.h>

// Without a compositor the keyboard knows no keymap; the key is then named
// as the system's default layout (US here) has it.
class GnomeKeyBindingTest : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv("WAYLAND_DISPLAY"); }

    GnomeShortcutSchemas schemas;
    WaylandKeyboard keyboard;
};

TEST_F(GnomeKeyBindingTest, WritesTheShortcutAsGnomesAccelerator)
{
    const GnomeKeyBinding binding(keyboard, QStringLiteral("/usr/bin/paxlet"), GnomeCustomShortcut());
    const struct {
        const char* key;
        Qt::KeyboardModifiers modifiers;
        const char* accelerator;
    } cases[] = {
        {"AB04", Qt::ControlModifier | Qt::AltModifier, "<Control><Alt>v"},
        {"AE02", Qt::ControlModifier | Qt::ShiftModifier, "<Control><Shift>2"},
        {"FK05", Qt::MetaModifier, "<Super>F5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding.accelerator({QString::fromLatin1(c.key)}, c.modifiers), QString::fromLatin1(c.accelerator));
}

// GNOME splits the command like a shell: a path with spaces or quotes stays
// one word.
TEST_F(GnomeKeyBindingTest, OffersTheFullCommandToEnter)
{
    const struct {
        const char* program;
        const char* line;
    } cases[] = {
        {"/usr/bin/paxlet", "/usr/bin/paxlet --panel"},
        {"/home/anna/Meine Programme/paxlet", "'/home/anna/Meine Programme/paxlet' --panel"},
        {"/opt/it's/paxlet", R"('/opt/it'\''s/paxlet' --panel)"},
    };
    for (const auto& c : cases) {
        const GnomeKeyBinding binding(keyboard, QString::fromUtf8(c.program), GnomeCustomShortcut());
        const std::optional<ManualKeyBinding> manual =
            binding.manualBinding({QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_TRUE(manual);
        EXPECT_EQ(manual->line, QString::fromUtf8(c.line));
        EXPECT_TRUE(manual->enterPlace.contains(QStringLiteral("GNOME")));
    }
}

TEST_F(GnomeKeyBindingTest, EntersTheRecordedShortcut)
{
    ASSERT_TRUE(schemas.isReady());
    GnomeKeyBinding binding(keyboard, QStringLiteral("/usr/bin/paxlet"), GnomeCustomShortcut(schemas.directory()));
    EXPECT_EQ(binding.registerHotKey({QStringLiteral("AB04")}, Qt::ControlModifier), CompositorKeyBinding::notOffered);
    EXPECT_EQ(binding.enterManualBinding({QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier),
              std::nullopt);
    EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "binding"), QStringLiteral("<Control><Alt>v"));
    EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "command"), QStringLiteral("/usr/bin/paxlet --panel"));
}

// The entry follows each registered combination once the user had it
// entered, and no longer once it is out of GNOME's list; the user's own
// entries stay as they are.
TEST_F(GnomeKeyBindingTest, TheEnteredShortcutFollowsTheRecordedOne)
{
    ASSERT_TRUE(schemas.isReady());
    const QString theirs = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/");
    const QString ours = QString::fromLatin1(GnomeCustomShortcut::path);
    schemas.setList({theirs});
    GnomeKeyBinding binding(keyboard, QStringLiteral("/usr/bin/paxlet"), GnomeCustomShortcut(schemas.directory()));
    binding.registerHotKey({QStringLiteral("AB04")}, Qt::ControlModifier);
    EXPECT_FALSE(binding.hasManualBindingEntry()) << "nothing is entered without the user";
    EXPECT_EQ(schemas.list(), QStringList{theirs});

    ASSERT_EQ(binding.enterManualBinding({QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier),
              std::nullopt);
    EXPECT_TRUE(binding.hasManualBindingEntry());
    binding.registerHotKey({QStringLiteral("FK05")}, Qt::MetaModifier);
    EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "binding"), QStringLiteral("<Super>F5"));
    EXPECT_EQ(schemas.list(), (QStringList{theirs, ours}));

    binding.removeManualBinding();
    EXPECT_FALSE(binding.hasManualBindingEntry());
    EXPECT_EQ(schemas.list(), QStringList{theirs});
    binding.registerHotKey({QStringLiteral("AB04")}, Qt::ControlModifier);
    EXPECT_EQ(schemas.list(), QStringList{theirs});
    EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "binding"), QString());
}
