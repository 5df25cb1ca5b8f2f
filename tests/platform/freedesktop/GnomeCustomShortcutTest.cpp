#include "GnomeCustomShortcut.h"
#include "support/GnomeShortcutSchemas.h"

#include <gtest/gtest.h>

namespace {

const QString ours = QString::fromLatin1(GnomeCustomShortcut::path);
const QString foreign0 = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/");
const QString foreign1 = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom1/");

// GNOME's schemas for the test, and Paxlet's entry among them.
class GnomeCustomShortcutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(schemas.isReady()); }

    const GnomeShortcutSchemas schemas;
    const GnomeCustomShortcut shortcut{schemas.directory()};
};

} // namespace

// Entering writes Paxlet's entry and lists its path once, after whatever
// the user had; entering again only rewrites the entry.
TEST_F(GnomeCustomShortcutTest, EntersOneEntryOfItsOwnAndKeepsTheUsersShortcuts)
{
    const struct {
        const char* name;
        QStringList before;
        int entries; // how often Paxlet enters its shortcut, the last with <Super>F5
        QStringList after;
    } cases[] = {
        {"no custom shortcuts yet", {}, 1, {ours}},
        {"the user's shortcuts stay, in their order", {foreign0, foreign1}, 1, {foreign0, foreign1, ours}},
        {"entered again: updated, not added", {foreign0}, 2, {foreign0, ours}},
        {"already listed between others", {foreign0, ours, foreign1}, 1, {foreign0, ours, foreign1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        schemas.setList(c.before);
        for (int i = 1; i <= c.entries; ++i) {
            const QString binding = i == c.entries ? QStringLiteral("<Super>F5") : QStringLiteral("<Control><Alt>v");
            EXPECT_EQ(shortcut.enter(QStringLiteral("Paxlet"), QStringLiteral("/usr/bin/paxlet --panel"), binding),
                      std::nullopt);
        }
        EXPECT_EQ(schemas.list(), c.after);
        EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "name"), QStringLiteral("Paxlet"));
        EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "command"), QStringLiteral("/usr/bin/paxlet --panel"));
        EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "binding"), QStringLiteral("<Super>F5"));
    }
}

// Removing takes out Paxlet's path alone and empties its entry; the user's
// shortcuts keep their order.
TEST_F(GnomeCustomShortcutTest, RemovesItsOwnEntryAndNoOther)
{
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"between the user's", {foreign0, ours, foreign1}, {foreign0, foreign1}},
        {"alone", {ours}, {}},
        {"not listed", {foreign1, foreign0}, {foreign1, foreign0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(shortcut.enter(QStringLiteral("Paxlet"), QStringLiteral("paxlet --panel"), QStringLiteral("<Alt>v")),
                  std::nullopt);
        schemas.setList(c.before);
        EXPECT_EQ(shortcut.isEntered(), c.before.contains(ours));
        shortcut.remove();
        EXPECT_EQ(schemas.list(), c.after);
        EXPECT_FALSE(shortcut.isEntered());
        EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "binding"), QString());
        EXPECT_EQ(schemas.entry(GnomeCustomShortcut::path, "command"), QString());
    }
}

TEST_F(GnomeCustomShortcutTest, WithoutGnomesSchemasSaysSoAndWritesNothing)
{
    const GnomeShortcutSchemas missing(false);
    ASSERT_TRUE(missing.isReady());
    const struct {
        const char* name;
        std::optional<QString> directory;
    } cases[] = {
        {"compiled folder without them", missing.directory()},
        {"no compiled schemas at all", QStringLiteral("/nonexistent")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> error = GnomeCustomShortcut(c.directory)
                                                 .enter(QStringLiteral("Paxlet"), QStringLiteral("paxlet --panel"),
                                                        QStringLiteral("<Control><Alt>v"));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->contains(QStringLiteral("nicht installiert")));
        EXPECT_FALSE(GnomeCustomShortcut(c.directory).isEntered());
    }
}
