#include "UpdateController.h"

#include "SettingsFile.h"
#include "SettingsSchema.h"

#include "support/FakeAppActivation.h"
#include "support/FakeUpdateFramework.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
using SettingsSchema::automaticallyChecksForUpdates;
using SettingsSchema::automaticallyDownloadsUpdates;
using SettingsSchema::updateCheckInterval;

// A controller over a fake framework and the user's settings file, which
// holds what an earlier run left there: as text, the way the file on disk
// gives it. Tests set the framework's state and store settings before
// create().
class UpdateControllerTest : public ::testing::Test {
protected:
    UpdateControllerTest()
    {
        file->setValue(automaticallyChecksForUpdates.key, QStringLiteral("true"));
        file->setValue(updateCheckInterval.key, QStringLiteral("604800"));
        framework->canCheck = true;
    }

    void create()
    {
        controller = std::make_unique<UpdateController>(
            *file,
            [this](UpdatePresentationDelegate& delegate, UpdaterSettings& settings) {
                givenDelegate = &delegate;
                pending->settings = &settings;
                return std::move(pending);
            },
            activation);
    }

    // How many of the updater's settings were written in this run: a
    // written value is typed, one read from the file is text.
    int writes() const
    {
        int count = 0;
        for (const QLatin1String key :
             {automaticallyChecksForUpdates.key, automaticallyDownloadsUpdates.key, updateCheckInterval.key})
            count += file->contains(key) && file->value(key).typeId() != QMetaType::QString ? 1 : 0;
        return count;
    }

    std::unique_ptr<QSettings> file = SettingsFile::openUsersFile();
    const SettingsFile stored{*file};
    std::unique_ptr<FakeUpdateFramework> pending = std::make_unique<FakeUpdateFramework>();
    FakeUpdateFramework* framework = pending.get();
    FakeAppActivation activation;
    std::unique_ptr<UpdateController> controller;
    UpdatePresentationDelegate* givenDelegate = nullptr;
};
} // namespace

TEST_F(UpdateControllerTest, StartsWithTheStoredValuesWithoutWritingThemBack)
{
    const QDateTime checked(QDate(2024, 5, 6), QTime(8, 0), Qt::UTC);
    file->setValue(SettingsSchema::lastUpdateCheckDate.key, QStringLiteral("2024-05-06T08:00:00.000Z"));
    create();
    EXPECT_EQ(givenDelegate, controller.get());
    EXPECT_TRUE(controller->automaticallyChecks());
    EXPECT_FALSE(controller->automaticallyDownloads());
    EXPECT_EQ(controller->checkInterval(), 604'800);
    EXPECT_EQ(controller->lastCheck(), checked);
    EXPECT_TRUE(controller->canCheckForUpdates());
    EXPECT_TRUE(controller->isConfigured());
    EXPECT_EQ(writes(), 0);
}

TEST_F(UpdateControllerTest, SettingsAreWrittenOnlyWhenTheFileHoldsAnotherValue)
{
    create();
    QSignalSpy intervalChanged(controller.get(), &UpdateController::checkIntervalChanged);
    QSignalSpy checksChanged(controller.get(), &UpdateController::automaticallyChecksChanged);
    QSignalSpy downloadsChanged(controller.get(), &UpdateController::automaticallyDownloadsChanged);

    controller->setCheckInterval(604'800);
    controller->setAutomaticallyChecks(true);
    controller->setAutomaticallyDownloads(false);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(intervalChanged.count() + checksChanged.count() + downloadsChanged.count(), 0);

    controller->setCheckInterval(2'629'800);
    EXPECT_EQ(stored.read(updateCheckInterval), 2'629'800);
    EXPECT_EQ(writes(), 1);
    ASSERT_EQ(intervalChanged.count(), 1);
    EXPECT_EQ(intervalChanged[0][0].toDouble(), 2'629'800);

    controller->setAutomaticallyChecks(false);
    controller->setAutomaticallyDownloads(true);
    EXPECT_FALSE(stored.read(automaticallyChecksForUpdates));
    EXPECT_TRUE(stored.read(automaticallyDownloadsUpdates));
    EXPECT_EQ(writes(), 3);
    EXPECT_EQ(checksChanged.count(), 1);
    EXPECT_EQ(downloadsChanged.count(), 1);

    // A change the file already holds is announced but not written: the
    // value stays the text the file gave.
    file->setValue(updateCheckInterval.key, QStringLiteral("3600"));
    controller->setCheckInterval(3'600);
    EXPECT_EQ(intervalChanged.count(), 2);
    EXPECT_EQ(file->value(updateCheckInterval.key), QVariant(QStringLiteral("3600")));
}

TEST_F(UpdateControllerTest, PropertiesAreWritableThroughTheMetaObject)
{
    create();
    EXPECT_TRUE(controller->setProperty("checkInterval", 3'600.0));
    EXPECT_TRUE(controller->setProperty("automaticallyDownloads", true));
    EXPECT_EQ(stored.read(updateCheckInterval), 3'600);
    EXPECT_TRUE(stored.read(automaticallyDownloadsUpdates));
    EXPECT_FALSE(controller->setProperty("lastCheck", QDateTime::currentDateTimeUtc()));
    EXPECT_FALSE(controller->setProperty("canCheckForUpdates", false));
}

TEST_F(UpdateControllerTest, FollowsTheFrameworksCanCheckFlagAndLastCheck)
{
    framework->canCheck = false;
    create();
    EXPECT_FALSE(controller->canCheckForUpdates());
    EXPECT_FALSE(controller->lastCheck().isValid());
    QSignalSpy canCheckChanged(controller.get(), &UpdateController::canCheckForUpdatesChanged);
    QSignalSpy lastCheckChanged(controller.get(), &UpdateController::lastCheckChanged);

    framework->announceCanCheck(true);
    framework->announceCanCheck(false);
    const QDateTime checked(QDate(2024, 5, 6), QTime(9, 0), Qt::UTC);
    framework->announceLastCheck(checked);
    framework->announceCanCheck(true);

    ASSERT_EQ(canCheckChanged.count(), 3);
    EXPECT_TRUE(controller->canCheckForUpdates());
    ASSERT_EQ(lastCheckChanged.count(), 1);
    EXPECT_EQ(controller->lastCheck(), checked);
}

TEST_F(UpdateControllerTest, OffersTheFourIntervals)
{
    const QList<UpdateController::Interval> intervals = UpdateController::intervals();
    ASSERT_EQ(intervals.size(), 4);
    const std::pair<const char*, double> expected[] = {
        {"Stündlich", 3'600}, {"Täglich", 86'400}, {"Wöchentlich", 604'800}, {"Monatlich", 2'629'800}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(intervals[i].title, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(intervals[i].seconds, expected[i].second);
    }
}

TEST_F(UpdateControllerTest, UserChecksActivateTheApplicationFirst)
{
    create();
    QStringList order;
    activation.onActivate = [&] { order << "activate"; };
    framework->onCheck = [&] { order << "check"; };
    controller->runUpdateCheck();
    EXPECT_EQ(order, (QStringList{"activate", "check"}));
}

TEST_F(UpdateControllerTest, OnlyUpdatesFromScheduledChecksActivateTheApplicationAndOnlyLater)
{
    create();
    EXPECT_TRUE(controller->supportsGentleScheduledUpdateReminders());

    controller->willPresentUpdate(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(activation.count, 0);

    controller->willPresentUpdate(false);
    EXPECT_EQ(activation.count, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(activation.count, 1);
}
