#pragma once

#include "UpdateFramework.h"
#include "UpdatePresentationDelegate.h"
#include "UpdaterSettings.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

class AppActivation;

// The application's handle on the update framework: starts it once with the
// updater's settings, offers those settings and the framework's state as
// properties for the settings pane, starts checks the user asks for and
// answers the framework's questions about presenting updates.
class UpdateController : public QObject, public UpdatePresentationDelegate {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks WRITE setAutomaticallyChecks NOTIFY
                   automaticallyChecksChanged)
    Q_PROPERTY(bool automaticallyDownloads READ automaticallyDownloads WRITE setAutomaticallyDownloads NOTIFY
                   automaticallyDownloadsChanged)
    Q_PROPERTY(double checkInterval READ checkInterval WRITE setCheckInterval NOTIFY checkIntervalChanged)
    Q_PROPERTY(QDateTime lastCheck READ lastCheck NOTIFY lastCheckChanged)
    Q_PROPERTY(bool isConfigured READ isConfigured CONSTANT)

public:
    // A choice of time between scheduled checks.
    struct Interval {
        QString title;
        double seconds;
    };

    // Creates the framework, started, with the given presentation delegate
    // and settings.
    using FrameworkFactory = std::function<std::unique_ptr<UpdateFramework>(UpdatePresentationDelegate& delegate,
                                                                            UpdaterSettings& settings)>;

    // "Stündlich" 3600, "Täglich" 86400, "Wöchentlich" 604800, "Monatlich"
    // 2629800 (30.4375 days), in the order the settings offer them.
    static QList<Interval> intervals();

    // The updater's settings live in `settingsFile`, which must outlive the
    // controller.
    UpdateController(QSettings& settingsFile, const FrameworkFactory& factory, AppActivation& activation,
                     QObject* parent = nullptr);
    ~UpdateController() override;

    // A check by hand may start now.
    bool canCheckForUpdates() const;
    bool automaticallyChecks() const { return m_settings.automaticallyChecksForUpdates(); }
    void setAutomaticallyChecks(bool on) { m_settings.setAutomaticallyChecksForUpdates(on); }
    bool automaticallyDownloads() const { return m_settings.automaticallyDownloadsUpdates(); }
    void setAutomaticallyDownloads(bool on) { m_settings.setAutomaticallyDownloadsUpdates(on); }
    // Seconds between scheduled checks.
    double checkInterval() const { return m_settings.updateCheckInterval(); }
    void setCheckInterval(double seconds) { m_settings.setUpdateCheckInterval(seconds); }
    // Invalid until the framework's first check.
    QDateTime lastCheck() const { return m_settings.lastUpdateCheckDate(); }
    // This build has an update feed; without one nothing is ever checked.
    bool isConfigured() const;

    // The menu's and the settings' "check now": brings the application
    // forward and starts a check whose every outcome is shown.
    void runUpdateCheck();

    bool supportsGentleScheduledUpdateReminders() const override;
    void willPresentUpdate(bool userInitiated) override;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksChanged(bool on);
    void automaticallyDownloadsChanged(bool on);
    void checkIntervalChanged(double seconds);
    void lastCheckChanged(const QDateTime& date);

private:
    AppActivation& m_activation;
    UpdaterSettings m_settings;
    std::unique_ptr<UpdateFramework> m_framework;
};
