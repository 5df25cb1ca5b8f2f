#pragma once

#include <QObject>

// The update framework as the rest of Paxlet sees it: whether this build can
// check at all, whether a check may start now, and starting one by hand. It
// keeps its settings in the UpdaterSettings it is made with and follows
// their changes.
class UpdateFramework : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A feed and a key are set in this build; without them no check runs.
    virtual bool isConfigured() const = 0;
    // False while a check or download runs, and in a build without a feed.
    virtual bool canCheckForUpdates() const = 0;

    // A check the user asked for: every outcome is shown in a window.
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
};
