#include "UpdatesPane.h"

#include "BuildInfo.h"
#include "BoundToggle.h"
#include "DateTemplate.h"
#include "UpdateController.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int menuWidth = 300;
constexpr double fallbackInterval = 86'400;

} // namespace

UpdatesPane::UpdatesPane(UpdateController& updates, UrlOpener& browser, QWidget* parent)
    : Pane(HelpBook::Page::settingsUpdates, browser, parent)
    , m_updates(updates)
{
    if (updates.isConfigured())
        addControls();
    else
        addHint(tr("Updates erhältst du über die Paketverwaltung deines Systems."));

    QLabel* versionLabel = secondaryLabel(QStringLiteral("version"));
    versionLabel->setText(version(QString::fromUtf8(BuildInfo::shortVersion), QString::fromUtf8(BuildInfo::buildNumber)));
    versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(tr("Version:"), versionLabel);

    if (updates.isConfigured())
        addCheckButton();
}


void UpdatesPane::addControls()
{
    QCheckBox* checks = boundToggle(tr("Automatisch nach Updates suchen"), m_updates,
                                    &UpdateController::automaticallyChecks, &UpdateController::setAutomaticallyChecks,
                                    &UpdateController::automaticallyChecksChanged);
    checks->setObjectName(QStringLiteral("automaticallyChecks"));
    m_automaticDownloads = boundToggle(tr("Updates automatisch laden"), m_updates,
                                       &UpdateController::automaticallyDownloads,
                                       &UpdateController::setAutomaticallyDownloads,
                                       &UpdateController::automaticallyDownloadsChanged);
    m_automaticDownloads->setObjectName(QStringLiteral("automaticallyDownloads"));
    addRow(QString(), column({checks, m_automaticDownloads}, 8));

    m_interval = new QComboBox;
    m_interval->setObjectName(QStringLiteral("interval"));
    m_interval->setFixedWidth(menuWidth);
    for (const UpdateController::Interval& interval : UpdateController::intervals())
        m_interval->addItem(interval.title, interval.seconds);
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { m_updates.setCheckInterval(m_interval->itemData(index).toDouble()); });
    auto showInterval = [this] { m_interval->setCurrentIndex(intervalIndex(m_updates.checkInterval())); };
    connect(&m_updates, &UpdateController::checkIntervalChanged, this, showInterval);
    showInterval();
    addRow(tr("Prüfintervall:"), m_interval);

    QLabel* lastCheck = secondaryLabel(QStringLiteral("lastCheck"));
    auto showLastCheck = [this, lastCheck] { lastCheck->setText(DateTemplate::lastTime(m_updates.lastCheck(), true)); };
    connect(&m_updates, &UpdateController::lastCheckChanged, this, showLastCheck);
    showLastCheck();
    addRow(tr("Letzte Prüfung:"), lastCheck);

    connect(&m_updates, &UpdateController::automaticallyChecksChanged, this, &UpdatesPane::showAutomaticChecks);
    showAutomaticChecks();
}

void UpdatesPane::addCheckButton()
{
    auto* check = new QPushButton(tr("Jetzt nach Updates suchen …"));
    check->setObjectName(QStringLiteral("checkNow"));
    check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    check->setEnabled(m_updates.canCheckForUpdates());
    connect(&m_updates, &UpdateController::canCheckForUpdatesChanged, check, &QPushButton::setEnabled);
    connect(check, &QPushButton::clicked, &m_updates, &UpdateController::runUpdateCheck);
    addRow(QString(), check);
}

int UpdatesPane::intervalIndex(double seconds)
{
    const QList<UpdateController::Interval> intervals = UpdateController::intervals();
    for (const double wanted : {seconds, fallbackInterval}) {
        for (int i = 0; i < intervals.size(); ++i) {
            if (intervals.at(i).seconds == wanted)
                return i;
        }
    }
    return -1;
}

QString UpdatesPane::version(const QString& shortVersion, const QString& build)
{
    const auto orUnknown = [](const QString& part) { return part.isEmpty() ? QStringLiteral("?") : part; };
    return orUnknown(shortVersion) + QStringLiteral(" (") + orUnknown(build) + u')';
}

void UpdatesPane::showAutomaticChecks()
{
    const bool on = m_updates.automaticallyChecks();
    m_automaticDownloads->setEnabled(on);
    m_interval->setEnabled(on);
}
