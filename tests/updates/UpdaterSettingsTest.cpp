#include "UpdaterSettings.h"

#include "SettingsFile.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace {
QString settingsFile()
{
    return QDir::homePath() + QStringLiteral("/.config/Paxlet/Paxlet.conf");
}

// The updater's settings over the user's file, as the application opens it.
class UpdaterSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<QSettings> usersFile = SettingsFile::openUsersFile();
};

} // namespace

TEST_F(UpdaterSettingsTest, DefaultsBeforeAnythingIsStored)
{
    const UpdaterSettings settings(*usersFile);
    EXPECT_TRUE(settings.automaticallyChecksForUpdates());
    EXPECT_FALSE(settings.automaticallyDownloadsUpdates());
    EXPECT_EQ(settings.updateCheckInterval(), 86'400);
    EXPECT_FALSE(settings.lastUpdateCheckDate().isValid());
}

TEST_F(UpdaterSettingsTest, KeepsItsValuesInItsOwnGroupOfPaxletsSettingsFile)
{
    const QDateTime checked(QDate(2024, 5, 6), QTime(12, 30, 15, 250), Qt::UTC);
    {
        UpdaterSettings settings(*usersFile);
        settings.setAutomaticallyChecksForUpdates(false);
        settings.setAutomaticallyDownloadsUpdates(true);
        settings.setUpdateCheckInterval(2'629'800);
        settings.setLastUpdateCheckDate(checked);
    }
    QSettings file(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(file.childGroups(), QStringList{"Updates"});
    EXPECT_EQ(file.value("Updates/automaticallyChecksForUpdates").toString(), "false");
    EXPECT_EQ(file.value("Updates/automaticallyDownloadsUpdates").toString(), "true");
    EXPECT_EQ(file.value("Updates/updateCheckInterval").toDouble(), 2'629'800);
    EXPECT_EQ(file.value("Updates/lastUpdateCheckDate").toString(), "2024-05-06T12:30:15.250Z");

    const UpdaterSettings reread(*usersFile);
    EXPECT_FALSE(reread.automaticallyChecksForUpdates());
    EXPECT_TRUE(reread.automaticallyDownloadsUpdates());
    EXPECT_EQ(reread.updateCheckInterval(), 2'629'800);
    EXPECT_EQ(reread.lastUpdateCheckDate(), checked);
}

TEST_F(UpdaterSettingsTest, UnreadableValuesReadAsDefaults)
{
    {
        QDir().mkpath(QDir::homePath() + "/.config/Paxlet");
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue("Updates/automaticallyChecksForUpdates", "vielleicht");
        file.setValue("Updates/automaticallyDownloadsUpdates", "");
        file.setValue("Updates/lastUpdateCheckDate", "gestern");
    }
    const QString intervals[] = {"abc", "-5", "0", "inf", "nan"};
    for (const QString& interval : intervals) {
        {
            QSettings file(settingsFile(), QSettings::IniFormat);
            file.setValue("Updates/updateCheckInterval", interval);
        }
        const UpdaterSettings settings(*usersFile);
        EXPECT_TRUE(settings.automaticallyChecksForUpdates());
        EXPECT_FALSE(settings.automaticallyDownloadsUpdates());
        EXPECT_EQ(settings.updateCheckInterval(), 86'400) << interval.toStdString();
        EXPECT_FALSE(settings.lastUpdateCheckDate().isValid());
    }
}
