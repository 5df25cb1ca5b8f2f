#include "DesktopAppResolver.h"

#include "support/DesktopFilesFixture.h"

#include <QCoreApplication>
#include <QThread>

#include <unistd.h>

namespace {

class DesktopAppResolverTest : public DesktopFilesFixture {
protected:
    void SetUp() override
    {
        DesktopFilesFixture::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        writeFile(systemApplications(), "org.keepassxc.KeePassXC.desktop",
                  application("KeePassXC", "StartupWMClass=keepassxc\n"));
        writeFile(systemApplications(), "org.gnome.TextEditor.desktop",
                  application("Text Editor", "Name[de]=Texteditor\n"));
        writeFile(systemApplications(), "firefox-esr.desktop", application("Firefox ESR"));
        // Started from another folder, by a quoted path with a space.
        const QByteArray program = QCoreApplication::applicationFilePath().section(u'/', -1).toUtf8();
        writeFile(homeApplications(), "tool.desktop",
                  "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"/opt/My Tools/" + program +
                      "\" --new-window %U\n");
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static WindowIdentity window(const QString& gtk, const QString& kde, const QString& instance,
                                 const QString& wmClass, quint32 pid = 0)
    {
        return WindowIdentity{gtk, kde, instance, wmClass, pid};
    }

    DesktopAppResolver resolver;
};

TEST_F(DesktopAppResolverTest, FindsTheEntryBehindAWindow)
{
    const struct {
        const char* name;
        WindowIdentity window;
        QString id;
        QString appName;
    } cases[] = {
        {"GTK application id", window("org.gnome.TextEditor", "", "gnome-text-editor", "Gnome-text-editor"),
         "org.gnome.TextEditor", "Texteditor"},
        {"KDE desktop file", window("", "org.gnome.TextEditor.desktop", "", ""), "org.gnome.TextEditor",
         "Texteditor"},
        {"StartupWMClass, any case", window("", "", "keepassxc", "KeePassXC"), "org.keepassxc.KeePassXC",
         "KeePassXC"},
        {"entry id equal to the class", window("", "", "Navigator", "Firefox-esr"), "firefox-esr", "Firefox ESR"},
        {"entry id equal to the instance", window("", "", "firefox-esr", "Navigator"), "firefox-esr",
         "Firefox ESR"},
        {"named id not installed, class matches", window("org.example.Gone", "", "keepassxc", ""),
         "org.keepassxc.KeePassXC", "KeePassXC"},
        {"process program against Exec", window("", "", "x", "Y", quint32(getpid())), "tool", "Tool"},
    };
    for (const auto& c : cases) {
        const RunningApp app = resolver.resolve(c.window);
        EXPECT_EQ(app.bundleID, c.id) << c.name;
        EXPECT_EQ(app.localizedName, c.appName) << c.name;
    }
}

TEST_F(DesktopAppResolverTest, WithoutAnEntryTheWindowNamesItself)
{
    const struct {
        const char* name;
        WindowIdentity window;
        std::optional<QString> id;
        std::optional<QString> appName;
    } cases[] = {
        {"named id", window("org.example.Unknown", "", "unknown", "Unknown"), "org.example.Unknown", "Unknown"},
        {"class", window("", "", "xterm", "XTerm"), "XTerm", "XTerm"},
        {"instance only", window("", "", "xterm", ""), "xterm", std::nullopt},
        {"nothing", window("", "", "", ""), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const RunningApp app = resolver.resolve(c.window);
        EXPECT_EQ(app.bundleID, c.id) << c.name;
        EXPECT_EQ(app.localizedName, c.appName) << c.name;
    }
}

TEST_F(DesktopAppResolverTest, SeesApplicationsInstalledLater)
{
    const WindowIdentity newcomer = window("", "", "newcomer", "Newcomer");
    EXPECT_EQ(resolver.resolve(newcomer).bundleID, QStringLiteral("Newcomer"));
    QThread::msleep(20);
    writeFile(systemApplications(), "org.example.Newcomer.desktop",
              application("Neuling", "StartupWMClass=Newcomer\n"));
    EXPECT_EQ(resolver.resolve(newcomer).bundleID, QStringLiteral("org.example.Newcomer"));
}

} // namespace
