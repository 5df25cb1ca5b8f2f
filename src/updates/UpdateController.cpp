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

UpdateController::UpdateController(const FrameworkFactory& factory, AppActivation& activation, QObject* parent)
    : QObject(parent)
    , m_activation(activation)
    , m_controller(factory(*this))
{
    setAutomaticallyChecks(m_controller->automaticallyChecksForUpdates());
    setAutomaticallyDownloads(m_controller->automaticallyDownloadsUpdates());
    setCheckInterval(m_controller->updateCheckInterval());
    setLastCheck(m_controller->lastUpdateCheckDate());
    setCanCheckForUpdates(m_controller->canCheckForUpdates());
    connect(m_controller.get(), &UpdateFramework::canCheckForUpdatesChanged, this,
            &UpdateController::setCanCheckForUpdates);
    connect(m_controller.get(), &UpdateFramework::lastUpdateCheckDateChanged, this, &UpdateController::setLastCheck);
}

UpdateController::~UpdateController() = default;

template <typename T>
void UpdateController::change(T& field, T value, void (UpdateController::*announce)(T),
                              T (UpdateFramework::*read)() const, void (UpdateFramework::*write)(T))
{
    if (field == value)
        return;
    field = value;
    emit(this->*announce)(value);
    // The framework stores its own settings; it is written only when it
    // holds something else.
    if ((m_controller.get()->*read)() != value)
        (m_controller.get()->*write)(value);
}

void UpdateController::setAutomaticallyChecks(bool on)
{
    change(m_automaticallyChecks, on, &UpdateController::automaticallyChecksChanged,
           &UpdateFramework::automaticallyChecksForUpdates, &UpdateFramework::setAutomaticallyChecksForUpdates);
}

void UpdateController::setAutomaticallyDownloads(bool on)
{
    change(m_automaticallyDownloads, on, &UpdateController::automaticallyDownloadsChanged,
           &UpdateFramework::automaticallyDownloadsUpdates, &UpdateFramework::setAutomaticallyDownloadsUpdates);
}

void UpdateController::setCheckInterval(double seconds)
{
    change(m_checkInterval, seconds, &UpdateController::checkIntervalChanged, &UpdateFramework::updateCheckInterval,
           &UpdateFramework::setUpdateCheckInterval);
}

bool UpdateController::isConfigured() const
{
    return m_controller->isConfigured();
}

void UpdateController::runUpdateCheck()
{
    m_activation.activate();
    m_controller->checkForUpdates();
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

void UpdateController::setCanCheckForUpdates(bool canCheck)
{
    if (m_canCheckForUpdates == canCheck)
        return;
    m_canCheckForUpdates = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void UpdateController::setLastCheck(const QDateTime& date)
{
    if (m_lastCheck == date)
        return;
    m_lastCheck = date;
    emit lastCheckChanged(date);
}
