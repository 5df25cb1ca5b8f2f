#include "Updater.h"

#include "SystemLog.h"
#include "UpdateCheck.h"
#include "UpdateDownload.h"
#include "UpdatePresentationDelegate.h"
#include "UpdatePresenter.h"

Updater::Updater(UpdaterConfig config, std::unique_ptr<UpdatePresenter> presenter,
                 UpdatePresentationDelegate& delegate, UpdaterSettings& settings, QObject* parent)
    : UpdateFramework(parent)
    , m_config(std::move(config))
    , m_presenter(std::move(presenter))
    , m_delegate(delegate)
    , m_settings(settings)
{
    connect(&m_schedule, &UpdateSchedule::due, this, [this] { begin(false); });
    connect(&m_settings, &UpdaterSettings::automaticallyChecksForUpdatesChanged, this, &Updater::replan);
    connect(&m_settings, &UpdaterSettings::updateCheckIntervalChanged, this, &Updater::replan);
}

Updater::~Updater() = default;

void Updater::start()
{
    if (!isConfigured()) {
        SystemLog::write(QStringLiteral("Paxlet: Dieser Build hat keine Update-Quelle; es wird nicht nach Updates gesucht."));
        return;
    }
    m_started = true;
    setCanCheck(true);
    replan();
}

bool Updater::isConfigured() const
{
    return m_config.isConfigured();
}

bool Updater::canCheckForUpdates() const
{
    return m_canCheck;
}

void Updater::checkForUpdates()
{
    if (!isConfigured()) {
        m_presenter->showError(tr("In diesem Build ist keine Update-Quelle eingerichtet."));
        return;
    }
    begin(true);
}

void Updater::begin(bool userInitiated)
{
    if (!m_canCheck)
        return;
    setCanCheck(false);
    m_schedule.stop();
    m_userInitiated = userInitiated;
    m_interactive = userInitiated;
    m_check = new UpdateCheck(m_network, m_config, this);
    connect(m_check, &UpdateCheck::finished, this, &Updater::checkFinished);
    showProgress(tr("Nach Updates suchen …"), 0, 0);
    m_check->start();
}

void Updater::checkFinished()
{
    if (!m_check->wasCancelled())
        m_settings.setLastUpdateCheckDate(QDateTime::currentDateTimeUtc());
    if (!stepSucceeded(*m_check))
        return;
    if (!m_check->offer()) {
        if (m_interactive)
            m_presenter->showNoUpdate(m_config.currentVersion);
        endSession();
        return;
    }
    m_offer = *m_check->offer();
    if (!m_userInitiated && m_settings.automaticallyDownloadsUpdates())
        beginDownload();
    else
        present();
}

void Updater::present()
{
    const bool inFront = announceUpdate();
    m_interactive = true;
    const QPointer<Updater> self(this);
    m_presenter->showUpdateFound(m_offer, m_config.currentVersion, inFront, [self](bool download) {
        if (!self)
            return;
        if (download)
            self->beginDownload();
        else
            self->endSession();
    });
}

void Updater::beginDownload()
{
    m_download = new UpdateDownload(m_network, m_config, m_offer.item, this);
    connect(m_download, &UpdateDownload::finished, this, &Updater::downloadFinished);
    const QString loading = tr("Update wird geladen …");
    connect(m_download, &UpdateDownload::progress, this,
            [this, loading](qint64 received, qint64 total) { showProgress(loading, received, total); });
    showProgress(loading, 0, m_offer.item.length);
    m_download->start();
}

void Updater::downloadFinished()
{
    if (!stepSucceeded(*m_download))
        return;
    SystemLog::write(QStringLiteral("Paxlet: Update %1 geladen und geprüft.").arg(m_offer.item.displayVersion));
    const bool inFront = m_interactive || announceUpdate();
    m_presenter->showDownloaded(m_offer, m_download->filePath(), inFront);
    endSession();
}

void Updater::cancel()
{
    if (m_check)
        m_check->cancel();
    if (m_download)
        m_download->cancel();
}

bool Updater::stepSucceeded(UpdateStep& step)
{
    step.deleteLater();
    if (m_interactive)
        m_presenter->hideProgress();
    if (step.wasCancelled()) {
        endSession();
        return false;
    }
    if (step.error().isEmpty())
        return true;
    SystemLog::write(QStringLiteral("Paxlet: Update fehlgeschlagen: ") + step.error());
    if (m_interactive)
        m_presenter->showError(step.error());
    endSession();
    return false;
}

bool Updater::announceUpdate()
{
    m_delegate.willPresentUpdate(m_userInitiated);
    return m_userInitiated || !m_delegate.supportsGentleScheduledUpdateReminders();
}

void Updater::showProgress(const QString& text, qint64 received, qint64 total)
{
    if (!m_interactive)
        return;
    const QPointer<Updater> self(this);
    m_presenter->showProgress(text, received, total, [self] {
        if (self)
            self->cancel();
    });
}

void Updater::endSession()
{
    m_offer = UpdateOffer();
    setCanCheck(true);
    replan();
}

void Updater::setCanCheck(bool canCheck)
{
    if (m_canCheck == canCheck)
        return;
    m_canCheck = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void Updater::replan()
{
    if (m_started && m_canCheck)
        m_schedule.plan(m_settings.automaticallyChecksForUpdates(), m_settings.lastUpdateCheckDate(),
                        m_settings.updateCheckInterval());
}
