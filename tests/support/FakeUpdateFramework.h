#pragma once

#include "UpdateFramework.h"
#include "UpdaterSettings.h"

#include <QDateTime>

#include <functional>

// An update framework that only holds its state, counts checks and lets a
// test announce a change of whether a check may start, or a finished check.
class FakeUpdateFramework : public UpdateFramework {
public:
    bool isConfigured() const override { return configured; }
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
    // Records a check's time in the settings, as a framework does when a
    // check has run.
    void announceLastCheck(const QDateTime& date) { settings->setLastUpdateCheckDate(date); }

    // The settings the framework was made with.
    UpdaterSettings* settings = nullptr;
    bool configured = true;
    bool canCheck = false;
    int checks = 0;
    std::function<void()> onCheck;
};
