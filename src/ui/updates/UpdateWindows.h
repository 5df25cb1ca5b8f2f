#pragma once

#include "UpdatePresenter.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The updater's windows with their German texts: a progress window with
// "Abbrechen", the offer of a new release, "no update", "downloaded" (which
// offers to open the download folder, never the file) and errors.
class UpdateWindows : public UpdatePresenter {
public:
    UpdateWindows() = default;
    ~UpdateWindows() override;

    void showProgress(const QString& text, qint64 received, qint64 total, std::function<void()> cancel) override;
    void hideProgress() override;
    void showUpdateFound(const UpdateOffer& offer, const QString& currentVersion, bool inFront,
                         std::function<void(bool download)> answer) override;
    void showNoUpdate(const QString& currentVersion) override;
    void showDownloaded(const UpdateOffer& offer, const QString& filePath, bool inFront) override;
    void showError(const QString& message) override;

private:
    QPointer<QProgressDialog> m_progress;
    std::function<void()> m_cancel;
};
