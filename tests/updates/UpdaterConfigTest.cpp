#include "UpdaterConfig.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(UpdaterConfig, BuildWithoutFeedIsNotConfigured)
{
    const UpdaterConfig config = UpdaterConfig::fromBuild();
    EXPECT_FALSE(config.isConfigured());
    EXPECT_EQ(config.currentBuild, "1");
    EXPECT_EQ(config.currentVersion, "1.0.0");
    EXPECT_EQ(config.downloadFolder, QDir::homePath() + "/.cache/Paxlet/Updates");
    EXPECT_EQ(config.maxFeedBytes, 5 * 1024 * 1024);
}

TEST(UpdaterConfig, NeedsAFeedAndAWellFormedKey)
{
    UpdaterConfig config;
    config.feedUrl = QUrl("https://paxlet.org/appcast.xml");
    config.publicKey = QByteArray(32, 'k');
    EXPECT_TRUE(config.isConfigured());
    config.publicKey = QByteArray(31, 'k');
    EXPECT_FALSE(config.isConfigured());
    config.publicKey = QByteArray(32, 'k');
    config.feedUrl = QUrl();
    EXPECT_FALSE(config.isConfigured());
}
