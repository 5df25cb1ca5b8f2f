#pragma once

#include <QDateTime>
#include <QObject>

// The update framework as the rest of Paxlet sees it: its settings, whether
// a check may start, when the last one ran, and starting one by hand.
class UpdateFramework : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A feed and a key are set in this build; without them no check runs.
    virtual bool isConfigured() const = 0;

    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    // Seconds between scheduled checks.
    virtual double updateCheckInterval() const = 0;
    virtual void setUpdateCheckInterval(double seconds) = 0;
    // Invalid when no check has run yet.
    virtual QDateTime lastUpdateCheckDate() const = 0;
    // False while a check or download runs, and in a build without a feed.
    virtual bool canCheckForUpdates() const = 0;

    // A check the user asked for: every outcome is shown in a window.
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void lastUpdateCheckDateChanged(const QDateTime& date);
};
