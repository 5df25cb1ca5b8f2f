#include "DesktopEntries.h"
#include "DesktopEntry.h"

#include "support/DesktopFilesFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntryTest, NameFollowsTheLocale)
{
    const QByteArray contents = "[Desktop Entry]\nType=Application\nName=Passwords\n"
                                "Name[de]=Passwörter\nName[de_CH]=Passwörter (CH)\nName[fr]=Mots de passe\n";
    struct Case {
        const char* locale;
        QString name;
    };
    const Case cases[] = {
        {"de_CH", QStringLiteral("Passwörter (CH)")},
        {"de_DE", QStringLiteral("Passwörter")},
        {"fr_FR", QStringLiteral("Mots de passe")},
        {"en_US", QStringLiteral("Passwords")},
        {"C", QStringLiteral("Passwords")},
    };
    for (const Case& c : cases) {
        const std::optional<DesktopEntry> entry = DesktopEntry::parse(contents, QStringLiteral("id"), QLocale(c.locale));
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, c.name) << c.locale;
    }
}

TEST(DesktopEntryTest, ReadsOnlyTheDesktopEntryGroupWithEscapes)
{
    const QByteArray contents = "# Name=Comment\n"
                                "Name=Before any group\n"
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name = Two\\sWords\\\\and\\ttab \n"
                                "Name=Repeated\n"
                                "Exec=tool --path=\"a\\\\b\" %U\n"
                                "Icon=org.example.Tool\n"
                                "StartupWMClass=Tool\n"
                                "NoDisplay=true\n"
                                "\n"
                                "[Desktop Action New]\n"
                                "Name=New Window\n"
                                "Hidden=true\n";
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(contents, QStringLiteral("org.example.Tool"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->id, QStringLiteral("org.example.Tool"));
    EXPECT_EQ(entry->name, QStringLiteral("Two Words\\and\ttab"));
    EXPECT_EQ(entry->exec, QStringLiteral("tool --path=\"a\\b\" %U"));
    EXPECT_EQ(entry->icon, QStringLiteral("org.example.Tool"));
    EXPECT_EQ(entry->startupWMClass, QStringLiteral("Tool"));
    EXPECT_TRUE(entry->noDisplay);
    EXPECT_FALSE(entry->hidden);
}

TEST(DesktopEntryTest, RefusesWhatIsNoApplication)
{
    const QByteArray refused[] = {
        "",
        "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n",
        "[Desktop Entry]\nName=No type\n",
        "[Desktop Entry]\nType=Application\nExec=tool\n",
        "[Desktop Entry]\nType=Application\nName=\n",
        "[Other Group]\nType=Application\nName=Tool\n",
        "\xff\xfe\x00garbage",
    };
    for (const QByteArray& contents : refused)
        EXPECT_FALSE(DesktopEntry::parse(contents, QStringLiteral("id")).has_value()) << contents.constData();
}

class DesktopEntriesTest : public DesktopFilesFixture {};

TEST_F(DesktopEntriesTest, FindsByIdWithSubfoldersJoinedByDashes)
{
    writeFile(systemApplications(), QStringLiteral("org.example.Tool.desktop"), application("Tool"));
    writeFile(systemApplications(), QStringLiteral("vendor/editor.desktop"), application("Editor"));

    const std::optional<DesktopEntry> tool = DesktopEntries::find(QStringLiteral("org.example.Tool"));
    ASSERT_TRUE(tool.has_value());
    EXPECT_EQ(tool->name, QStringLiteral("Tool"));
    const std::optional<DesktopEntry> editor = DesktopEntries::find(QStringLiteral("vendor-editor"));
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->name, QStringLiteral("Editor"));

    EXPECT_FALSE(DesktopEntries::find(QStringLiteral("org.example.tool")).has_value());
    EXPECT_FALSE(DesktopEntries::find(QStringLiteral("editor")).has_value());
    EXPECT_FALSE(DesktopEntries::find(QStringLiteral("vendor/editor")).has_value());
    EXPECT_FALSE(DesktopEntries::find(QString()).has_value());
}

TEST_F(DesktopEntriesTest, UserEntriesOverrideAndHiddenOnesRemove)
{
    writeFile(systemApplications(), QStringLiteral("tool.desktop"), application("System Tool"));
    writeFile(homeApplications(), QStringLiteral("tool.desktop"), application("My Tool"));
    writeFile(systemApplications(), QStringLiteral("removed.desktop"), application("Removed"));
    writeFile(homeApplications(), QStringLiteral("removed.desktop"), "[Desktop Entry]\nHidden=true\n");
    writeFile(systemApplications(), QStringLiteral("quiet.desktop"), application("Quiet", "NoDisplay=true\n"));
    writeFile(systemApplications(), QStringLiteral("site.desktop"), "[Desktop Entry]\nType=Link\nName=Site\n");
    writeFile(systemApplications(), QStringLiteral("notes.txt"), application("Not a desktop file"));

    EXPECT_EQ(DesktopEntries::find(QStringLiteral("tool"))->name, QStringLiteral("My Tool"));
    EXPECT_FALSE(DesktopEntries::find(QStringLiteral("removed")).has_value());

    QStringList ids;
    for (const DesktopEntry& entry : DesktopEntries::all())
        ids.append(entry.id);
    EXPECT_EQ(ids, QStringList({QStringLiteral("quiet"), QStringLiteral("tool")}));
}

} // namespace
