#include "UpdateController.h"

#include "support/FakeAppActivation.h"
#include "support/FakeUpdateFramework.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// A controller over a fake framework; tests set the framework's values
// before create().
class UpdateControllerTest : public ::testing::Test {
protected:
    UpdateControllerTest()
    {
        framework->automaticChecks = true;
        framework->interval = 604'800;
        framework->canCheck = true;
    }

    void create()
    {
        controller = std::make_unique<UpdateController>(
            [this](UpdatePresentationDelegate& delegate) {
                givenDelegate = &delegate;
                return std::move(pending);
            },
            activation);
    }

    std::unique_ptr<FakeUpdateFramework> pending = std::make_unique<FakeUpdateFramework>();
    FakeUpdateFramework* framework = pending.get();
    FakeAppActivation activation;
    std::unique_ptr<UpdateController> controller;
    UpdatePresentationDelegate* givenDelegate = nullptr;
};
} // namespace

TEST_F(UpdateControllerTest, StartsWithTheFrameworksValuesWithoutWritingThemBack)
{
    framework->lastCheck = QDateTime(QDate(2024, 5, 6), QTime(8, 0), Qt::UTC);
    create();
    EXPECT_EQ(givenDelegate, controller.get());
    EXPECT_TRUE(controller->automaticallyChecks());
    EXPECT_FALSE(controller->automaticallyDownloads());
    EXPECT_EQ(controller->checkInterval(), 604'800);
    EXPECT_EQ(controller->lastCheck(), framework->lastCheck);
    EXPECT_TRUE(controller->canCheckForUpdates());
    EXPECT_TRUE(controller->isConfigured());
    EXPECT_EQ(framework->writes, 0);
}

TEST_F(UpdateControllerTest, SettingsAreWrittenBackOnlyWhenTheFrameworkHoldsAnotherValue)
{
    create();
    QSignalSpy intervalChanged(controller.get(), &UpdateController::checkIntervalChanged);
    QSignalSpy checksChanged(controller.get(), &UpdateController::automaticallyChecksChanged);
    QSignalSpy downloadsChanged(controller.get(), &UpdateController::automaticallyDownloadsChanged);

    controller->setCheckInterval(604'800);
    controller->setAutomaticallyChecks(true);
    controller->setAutomaticallyDownloads(false);
    EXPECT_EQ(framework->writes, 0);
    EXPECT_EQ(intervalChanged.count() + checksChanged.count() + downloadsChanged.count(), 0);

    controller->setCheckInterval(2'629'800);
    EXPECT_EQ(framework->interval, 2'629'800);
    EXPECT_EQ(framework->writes, 1);
    ASSERT_EQ(intervalChanged.count(), 1);
    EXPECT_EQ(intervalChanged[0][0].toDouble(), 2'629'800);

    controller->setAutomaticallyChecks(false);
    controller->setAutomaticallyDownloads(true);
    EXPECT_FALSE(framework->automaticChecks);
    EXPECT_TRUE(framework->automaticDownloads);
    EXPECT_EQ(framework->writes, 3);
    EXPECT_EQ(checksChanged.count(), 1);
    EXPECT_EQ(downloadsChanged.count(), 1);

    // A change the framework already holds is announced but not written.
    framework->interval = 3'600;
    controller->setCheckInterval(3'600);
    EXPECT_EQ(intervalChanged.count(), 2);
    EXPECT_EQ(framework->writes, 3);
}

TEST_F(UpdateControllerTest, PropertiesAreWritableThroughTheMetaObject)
{
    create();
    EXPECT_TRUE(controller->setProperty("checkInterval", 3'600.0));
    EXPECT_TRUE(controller->setProperty("automaticallyDownloads", true));
    EXPECT_EQ(framework->interval, 3'600);
    EXPECT_TRUE(framework->automaticDownloads);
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
