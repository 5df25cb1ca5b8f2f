#pragma once

#include "UpdatePresentationDelegate.h"

#include <QList>

// Records what the updater announces; gentle is its answer about reminders.
class FakePresentationDelegate : public UpdatePresentationDelegate {
public:
    bool supportsGentleScheduledUpdateReminders() const override { return gentle; }
    void willPresentUpdate(bool userInitiated) override { presented.append(userInitiated); }

    bool gentle = true;
    QList<bool> presented;
};
