#include "UpdateController.h"

#include "AppActivation.h"

QList<UpdateController::Interval> UpdateController::intervals()
{
    return {
        {tr("Stündlich"), 3'600},
        {tr("Täglich"), 86'400},
        {tr("Wöchentlich"), 604'800},
        {tr("Monatlich"), 2'629'800},
    };
}

UpdateController::UpdateController(QSettings& settingsFile, const FrameworkFactory& factory, AppActivation& activation,
                                   QObject* parent)
    : QObject(parent)
    , m_activation(activation)
    , m_settings(settingsFile)
    , m_framework(factory(*this, m_settings))
{
    connect(&m_settings, &UpdaterSettings::automaticallyChecksForUpdatesChanged, this,
            &UpdateController::automaticallyChecksChanged);
    connect(&m_settings, &UpdaterSettings::automaticallyDownloadsUpdatesChanged, this,
            &UpdateController::automaticallyDownloadsChanged);
    connect(&m_settings, &UpdaterSettings::updateCheckIntervalChanged, this, &UpdateController::checkIntervalChanged);
    connect(&m_settings, &UpdaterSettings::lastUpdateCheckDateChanged, this, &UpdateController::lastCheckChanged);
    connect(m_framework.get(), &UpdateFramework::canCheckForUpdatesChanged, this,
            &UpdateController::canCheckForUpdatesChanged);
}

UpdateController::~UpdateController() = default;

bool UpdateController::canCheckForUpdates() const
{
    return m_framework->canCheckForUpdates();
}

bool UpdateController::isConfigured() const
{
    return m_framework->isConfigured();
}

void UpdateController::runUpdateCheck()
{
    m_activation.activate();
    m_framework->checkForUpdates();
}

bool UpdateController::supportsGentleScheduledUpdateReminders() const
{
    return true;
}

void UpdateController::willPresentUpdate(bool userInitiated)
{
    if (userInitiated)
        return;
    // Queued, so that the update window the framework shows next is already
    // there to come to the front.
    QMetaObject::invokeMethod(this, [this] { m_activation.activate(); }, Qt::QueuedConnection);
}
