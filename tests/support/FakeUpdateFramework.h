#pragma once

#include "UpdateFramework.h"

#include <functional>

// An update framework that only holds values, counts writes and checks, and
// lets a test announce changes of its two observed values.
class FakeUpdateFramework : public UpdateFramework {
public:
    bool isConfigured() const override { return configured; }
    bool automaticallyChecksForUpdates() const override { return automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool on) override
    {
        automaticChecks = on;
        ++writes;
    }
    bool automaticallyDownloadsUpdates() const override { return automaticDownloads; }
    void setAutomaticallyDownloadsUpdates(bool on) override
    {
        automaticDownloads = on;
        ++writes;
    }
    double updateCheckInterval() const override { return interval; }
    void setUpdateCheckInterval(double seconds) override
    {
        interval = seconds;
        ++writes;
    }
    QDateTime lastUpdateCheckDate() const override { return lastCheck; }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override
    {
        ++checks;
        if (onCheck)
            onCheck();
    }

    void announceCanCheck(bool value)
    {
        canCheck = value;
        emit canCheckForUpdatesChanged(value);
    }
    void announceLastCheck(const QDateTime& date)
    {
        lastCheck = date;
        emit lastUpdateCheckDateChanged(date);
    }

    bool configured = true;
    bool automaticChecks = false;
    bool automaticDownloads = false;
    double interval = 86'400;
    QDateTime lastCheck;
    bool canCheck = false;
    int writes = 0;
    int checks = 0;
    std::function<void()> onCheck;
};
