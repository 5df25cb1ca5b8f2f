#include "AppIconView.h"

#include "support/DesktopFilesFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class ExcludedAppDisplayName : public DesktopFilesFixture {};

TEST_F(ExcludedAppDisplayName, IsTheStoredNameWhenNotInstalled)
{
    EXPECT_EQ(AppIconView::displayName(ExcludedApp{QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden")}),
              QStringLiteral("Bitwarden"));
}

TEST_F(ExcludedAppDisplayName, IsTheInstalledApplicationsLocalisedName)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    writeFile(homeApplications(), QStringLiteral("org.keepassxc.KeePassXC.desktop"),
              application("KeePassXC Password Manager", "Name[de]=KeePassXC Passwortverwaltung\n"));
    writeFile(systemApplications(), QStringLiteral("vendor/Safe.app.desktop"), application("Safe.app"));
    writeFile(systemApplications(), QStringLiteral("hidden.desktop"), application("Hidden", "Hidden=true\n"));

    struct Case {
        QString bundleID;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC Passwortverwaltung")},
        {QStringLiteral("vendor-Safe.app"), QStringLiteral("Safe")},
        {QStringLiteral("hidden"), QStringLiteral("stored")},
        {QStringLiteral("org.keepassxc.keepassxc"), QStringLiteral("stored")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIconView::displayName(ExcludedApp{c.bundleID, QStringLiteral("stored")}), c.expected) << qPrintable(c.bundleID);
}

} // namespace
