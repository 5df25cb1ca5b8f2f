#pragma once

// Answers the updater's questions about presenting updates in a background
// (tray) application.
class UpdatePresentationDelegate {
public:
    virtual ~UpdatePresentationDelegate() = default;

    // Whether updates found by scheduled checks may appear without taking
    // the focus; the delegate then brings the application forward itself.
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    // The updater is about to show an update; userInitiated tells whether the
    // user started the check.
    virtual void willPresentUpdate(bool userInitiated) = 0;
};
