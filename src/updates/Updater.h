#pragma once

#include "UpdateFramework.h"
#include "UpdateOffer.h"
#include "UpdateSchedule.h"
#include "UpdaterConfig.h"
#include "UpdaterSettings.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

class UpdateCheck;
class UpdateDownload;
class UpdatePresentationDelegate;
class UpdatePresenter;
class UpdateStep;

// Paxlet's update framework: checks the appcast on its schedule or when the
// user asks, offers a newer release with its notes, downloads it and keeps
// it only when it verifies. Downloaded files are offered to the user to
// install; they are never run. Checks run one at a time.
class Updater : public UpdateFramework {
    Q_OBJECT
public:
    // Plans its checks by `settings`, which must outlive the updater, and
    // records there when it checked.
    Updater(UpdaterConfig config, std::unique_ptr<UpdatePresenter> presenter, UpdatePresentationDelegate& delegate,
            UpdaterSettings& settings, QObject* parent = nullptr);
    ~Updater() override;

    // Starts scheduled checks and allows checks by hand; a build without a
    // feed logs that it never checks.
    void start();

    bool isConfigured() const override;
    bool canCheckForUpdates() const override;
    void checkForUpdates() override;

private:
    void begin(bool userInitiated);
    void checkFinished();
    void present();
    void beginDownload();
    void downloadFinished();
    void cancel();
    // The common end of a check or download: hides the progress and, unless
    // the step succeeded, ends the session (showing the error to a user who
    // has seen the session's windows, logging it always).
    bool stepSucceeded(UpdateStep& step);
    bool announceUpdate();
    void showProgress(const QString& text, qint64 received, qint64 total);
    void endSession();
    void setCanCheck(bool canCheck);
    void replan();

    UpdaterConfig m_config;
    std::unique_ptr<UpdatePresenter> m_presenter;
    UpdatePresentationDelegate& m_delegate;
    UpdaterSettings& m_settings;
    UpdateSchedule m_schedule;
    QNetworkAccessManager m_network;
    bool m_started = false;
    bool m_canCheck = false;
    // The running session: who started it and whether the user has seen a
    // window of it (then its outcome is shown, not only logged).
    bool m_userInitiated = false;
    bool m_interactive = false;
    QPointer<UpdateCheck> m_check;
    QPointer<UpdateDownload> m_download;
    UpdateOffer m_offer;
};
