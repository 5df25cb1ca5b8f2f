#include "SyncPane.h"

#include "AppSettings.h"
#include "BoundToggle.h"
#include "Hint.h"
#include "DateTemplate.h"
#include "StatusRow.h"
#include "SyncController.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QColor tintColor(SyncStatus::Tint tint)
{
    switch (tint) {
    case SyncStatus::Tint::green:
        return StatusRow::green();
    case SyncStatus::Tint::orange:
        return StatusRow::orange();
    case SyncStatus::Tint::blue:
        return StatusRow::blue();
    case SyncStatus::Tint::secondary:
        break;
    }
    return QColor();
}

} // namespace

SyncPane::SyncPane(AppSettings& settings, SyncController& sync, UrlOpener& browser, QWidget* parent)
    : Pane(HelpBook::Page::settingsSync, browser, parent)
    , relaunch(&SyncController::relaunch)
    , chooseFolder([this](const QString& current) {
        return QFileDialog::getExistingDirectory(this, tr("Sync-Ordner auswählen"), current);
    })
    , m_settings(settings)
    , m_sync(sync)
    , m_launchFolder(settings.syncFolder())
    , m_folder(new QLabel)
    , m_status(new StatusRow)
    , m_lastSync(secondaryLabel(QStringLiteral("lastSync")))
    , m_restart(new QPushButton(tr("Jetzt neu starten")))
{
    QCheckBox* toggle = boundToggle(tr("Verlauf und Pinnwände über einen Sync-Ordner abgleichen"), settings,
                                    &AppSettings::syncEnabled, &AppSettings::setSyncEnabled,
                                    &AppSettings::syncEnabledChanged);
    toggle->setObjectName(QStringLiteral("syncEnabled"));
    toggle->setEnabled(sync.isAvailableInBuild());
    addRow(tr("Synchronisierung:"), toggle);
    m_folder->setObjectName(QStringLiteral("syncFolder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* choose = new QPushButton(tr("Auswählen …"));
    choose->setObjectName(QStringLiteral("chooseFolder"));
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder(m_settings.syncFolder());
        if (!chosen.isEmpty())
            m_settings.setSyncFolder(QDir::cleanPath(chosen));
    });
    auto* folderRow = new QWidget;
    auto* folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(m_folder);
    folderLayout->addWidget(choose);
    folderLayout->addStretch();
    addRow(tr("Ordner:"), folderRow);
    addHint(tr("Ein Programm zur Dateisynchronisation (Syncthing, Nextcloud, …) hält diesen Ordner auf deinen "
               "Computern gleich; darüber gleicht Paxlet Verlauf und Pinnwände ab. Einstellungen werden nicht "
               "abgeglichen."));
    addSectionGap();

    m_status->setObjectName(QStringLiteral("syncStatus"));
    addRow(tr("Status:"), m_status);
    addRow(tr("Letzter Abgleich:"), m_lastSync);

    m_gap = addSectionGap();
    m_notice = addHint(tr("Die Änderung wird nach einem Neustart von Paxlet wirksam."));
    m_restart->setObjectName(QStringLiteral("restart"));
    m_restart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_restart, &QPushButton::clicked, this, [this] { relaunch(); });
    addRow(QString(), m_restart);

    connect(&sync, &SyncController::statusChanged, this, &SyncPane::showStatus);
    connect(&sync, &SyncController::lastSyncChanged, this, &SyncPane::showLastSync);
    connect(&settings, &AppSettings::syncEnabledChanged, this, &SyncPane::showRestartNotice);
    connect(&settings, &AppSettings::syncFolderChanged, this, &SyncPane::showFolder);
    connect(&settings, &AppSettings::syncFolderChanged, this, &SyncPane::showRestartNotice);
    showFolder();
    showStatus();
    showLastSync();
    showRestartNotice();
}

bool SyncPane::needsRestart(bool availableInBuild, bool syncEnabled, bool activeAtLaunch, bool folderChanged)
{
    return availableInBuild && (syncEnabled != activeAtLaunch || (activeAtLaunch && folderChanged));
}

QString SyncPane::shownFolder(const QString& folder)
{
    const QString home = QDir::homePath();
    if (folder == home)
        return QStringLiteral("~");
    if (folder.startsWith(home + u'/'))
        return u'~' + folder.mid(home.size());
    return folder;
}

bool SyncPane::showsRestartNotice() const
{
    return needsRestart(m_sync.isAvailableInBuild(), m_settings.syncEnabled(), m_sync.activeAtLaunch(),
                        m_settings.syncFolder() != m_launchFolder);
}

void SyncPane::showFolder()
{
    m_folder->setText(shownFolder(m_settings.syncFolder()));
}

void SyncPane::showStatus()
{
    const SyncStatus& status = m_sync.status();
    m_status->setStatus(status.symbolName(), tintColor(status.tint()), status.text());
}

void SyncPane::showLastSync()
{
    m_lastSync->setText(DateTemplate::lastTime(m_sync.lastSync().value_or(QDateTime()), false));
}

void SyncPane::showRestartNotice()
{
    const bool visible = showsRestartNotice();
    for (QWidget* row : {m_gap, static_cast<QWidget*>(m_notice), static_cast<QWidget*>(m_restart)})
        setRowVisible(row, visible);
}
