#include "SyncPane.h"

#include "AppSettings.h"
#include "BoundToggle.h"
#include "Hint.h"
#include "DateTemplate.h"
#include "StatusRow.h"
#include "SyncController.h"
#include "SyncPasswordEntry.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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
    , askPassword([this](SyncPasswordDialog::Mode mode) -> std::optional<QString> {
        SyncPasswordDialog dialog(mode, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.password();
    })
    , m_settings(settings)
    , m_sync(sync)
    , m_launchFolder(settings.syncFolder())
    , m_folder(new QLabel)
    , m_status(new StatusRow)
    , m_lastSync(secondaryLabel(QStringLiteral("lastSync")))
    , m_passwordState(secondaryLabel(QStringLiteral("passwordState")))
    , m_passwordButton(new QPushButton)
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
    m_passwordButton->setObjectName(QStringLiteral("password"));
    connect(m_passwordButton, &QPushButton::clicked, this, &SyncPane::enterPassword);
    auto* passwordRow = new QWidget;
    auto* passwordLayout = new QHBoxLayout(passwordRow);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    passwordLayout->addWidget(m_passwordButton);
    passwordLayout->addWidget(m_passwordState, 1);
    m_passwordState->setWordWrap(true);
    addRow(tr("Passwort:"), passwordRow);
    setRowVisible(passwordRow, sync.isAvailableInBuild() && sync.passwordEntry());
    addHint(tr("Ein Programm zur Dateisynchronisation (Syncthing, Nextcloud, …) hält diesen Ordner auf deinen "
               "Computern gleich; darüber gleicht Paxlet Verlauf und Pinnwände ab. Im Ordner liegt alles nur "
               "verschlüsselt, mit einem Schlüssel aus dem Passwort. Einstellungen werden nicht abgeglichen."));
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
    connect(&sync, &SyncController::statusChanged, this, &SyncPane::showPassword);
    // Turning mirroring on asks for the password at once.
    connect(&settings, &AppSettings::syncEnabledChanged, this, [this] {
        if (m_settings.syncEnabled() && !m_passwordSet && m_sync.passwordEntry())
            enterPassword();
    });
    connect(&settings, &AppSettings::syncFolderChanged, this, &SyncPane::showPassword);
    connect(&sync, &SyncController::lastSyncChanged, this, &SyncPane::showLastSync);
    connect(&settings, &AppSettings::syncEnabledChanged, this, &SyncPane::showRestartNotice);
    connect(&settings, &AppSettings::syncFolderChanged, this, &SyncPane::showFolder);
    connect(&settings, &AppSettings::syncFolderChanged, this, &SyncPane::showRestartNotice);
    showFolder();
    showPassword();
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
                        m_settings.syncFolder() != m_launchFolder)
           || (m_passwordSet && m_settings.syncEnabled());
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

// Set where the folder has no key file yet; entered once where another
// computer set it and this one has no fitting key; otherwise changed.
SyncPasswordDialog::Mode SyncPane::passwordMode() const
{
    SyncPasswordEntry* entry = m_sync.passwordEntry();
    if (!entry || !entry->folderHasKeyFile(m_settings.syncFolder()))
        return SyncPasswordDialog::Mode::create;
    const QString message = m_sync.status().message();
    const bool locked = m_sync.status().kind() == SyncStatus::Case::error
                        && SyncPassword::asksForPassword(message);
    return locked || !m_sync.activeAtLaunch() ? SyncPasswordDialog::Mode::enter : SyncPasswordDialog::Mode::change;
}

void SyncPane::showPassword()
{
    SyncPasswordEntry* entry = m_sync.passwordEntry();
    if (!entry)
        return;
    switch (passwordMode()) {
    case SyncPasswordDialog::Mode::create:
        m_passwordButton->setText(tr("Passwort festlegen …"));
        break;
    case SyncPasswordDialog::Mode::enter:
        m_passwordButton->setText(tr("Passwort eingeben …"));
        break;
    case SyncPasswordDialog::Mode::change:
        m_passwordButton->setText(tr("Passwort ändern …"));
        break;
    }
    m_passwordButton->setEnabled(!entry->isBusy());
    m_passwordState->setText(entry->isBusy() ? tr("Der Schlüssel wird berechnet und gespeichert (der Schlüsselbund "
                                                  "fragt vielleicht nach seinem Passwort) …")
                                             : m_passwordNote);
}

void SyncPane::enterPassword()
{
    SyncPasswordEntry* entry = m_sync.passwordEntry();
    if (!entry || entry->isBusy())
        return;
    const SyncPasswordDialog::Mode mode = passwordMode();
    const std::optional<QString> password = askPassword(mode);
    if (!password)
        return;
    entry->enter(m_settings.syncFolder(), *password, mode == SyncPasswordDialog::Mode::change,
                 [pane = QPointer<SyncPane>(this)](const SyncPassword::Result& result) {
                     if (!pane)
                         return;
                     const bool taken = result.outcome == SyncPassword::Outcome::accepted
                                        || result.outcome == SyncPassword::Outcome::created;
                     pane->m_passwordSet = pane->m_passwordSet || taken;
                     pane->m_passwordNote =
                         taken ? tr("Das Passwort ist gespeichert. Der Schlüssel liegt %1.").arg(result.keptAt)
                               : result.message;
                     pane->showPassword();
                     pane->showRestartNotice();
                 });
    showPassword();
}
