#pragma once

#include "UpdateOffer.h"

#include <QString>

#include <functional>

// The updater's windows. The updater decides what to show and when; an
// implementation only shows it and reports the user's answers.
class UpdatePresenter {
public:
    virtual ~UpdatePresenter() = default;

    // A check or download the user is waiting for. total is -1 while unknown
    // and 0 for work without a measure; cancel stops the work.
    virtual void showProgress(const QString& text, qint64 received, qint64 total, std::function<void()> cancel) = 0;
    virtual void hideProgress() = 0;
    // A newer release than currentVersion. answer(true) downloads it,
    // answer(false) leaves it for later. inFront asks the window to take the
    // focus; without it the window only appears.
    virtual void showUpdateFound(const UpdateOffer& offer, const QString& currentVersion, bool inFront,
                                 std::function<void(bool download)> answer) = 0;
    virtual void showNoUpdate(const QString& currentVersion) = 0;
    // The release was downloaded to filePath and verified.
    virtual void showDownloaded(const UpdateOffer& offer, const QString& filePath, bool inFront) = 0;
    virtual void showError(const QString& message) = 0;
};
