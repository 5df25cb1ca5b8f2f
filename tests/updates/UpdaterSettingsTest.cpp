#include "updates/UpdaterSettings.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace {
QString settingsFile()
{
    return QDir::homePath() + QStringLiteral("/.config/Paxlet/Paxlet.conf");
}
} // namespace

TEST(UpdaterSettings, DefaultsBeforeAnythingIsStored)
{
    const UpdaterSettings settings;
    EXPECT_TRUE(settings.automaticallyChecksForUpdates());
    EXPECT_FALSE(settings.automaticallyDownloadsUpdates());
    EXPECT_EQ(settings.updateCheckInterval(), 86'400);
    EXPECT_FALSE(settings.lastUpdateCheckDate().isValid());
}

TEST(UpdaterSettings, KeepsItsValuesInItsOwnGroupOfPaxletsSettingsFile)
{
    const QDateTime checked(QDate(2024, 5, 6), QTime(12, 30, 15, 250), Qt::UTC);
    {
        UpdaterSettings settings;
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

    const UpdaterSettings reread;
    EXPECT_FALSE(reread.automaticallyChecksForUpdates());
    EXPECT_TRUE(reread.automaticallyDownloadsUpdates());
    EXPECT_EQ(reread.updateCheckInterval(), 2'629'800);
    EXPECT_EQ(reread.lastUpdateCheckDate(), checked);
}

TEST(UpdaterSettings, UnreadableValuesReadAsDefaults)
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
        const UpdaterSettings settings;
        EXPECT_TRUE(settings.automaticallyChecksForUpdates());
        EXPECT_FALSE(settings.automaticallyDownloadsUpdates());
        EXPECT_EQ(settings.updateCheckInterval(), 86'400) << interval.toStdString();
        EXPECT_FALSE(settings.lastUpdateCheckDate().isValid());
    }
}
