#include "PaxletApp.h"

#include "AboutPanel.h"
#include "AppDelegate.h"
#include "HelpBook.h"
#include "KeyNames.h"
#include "KeyboardLayout.h"
#include "PanelController.h"
#include "Symbols.h"
#include "AppSettings.h"
#include "ClipStore.h"
#include "SaveWarning.h"
#include "UpdateController.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

PaxletApp::PaxletApp(AppDelegate& delegate, AppSettings& settings, KeyboardLayout& keyboard,
                     UpdateController& updates, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_settings(settings)
    , m_keyboard(keyboard)
    , m_menu(std::make_unique<QMenu>())
    , m_tray(std::make_unique<QSystemTrayIcon>(Symbols::icon(QStringLiteral("list.clipboard"))))
{
    m_openPanel = m_menu->addAction(openPanelTitle(), this, [this] {
        // After the menu has closed, so that the panel takes the keyboard.
        QTimer::singleShot(0, this, [this] {
            if (PanelController* panel = m_delegate.panel())
                panel->show();
        });
    });
    const auto retitle = [this] { m_openPanel->setText(openPanelTitle()); };
    connect(&m_settings, &AppSettings::shortcutChanged, this, retitle);
    connect(&m_keyboard, &KeyboardLayout::changed, this, retitle);
    m_menu->addSeparator();
    m_menu->addAction(tr("Einstellungen …"), &m_delegate, &AppDelegate::showSettings);
    m_menu->addAction(tr("Verlauf leeren …"), &m_delegate, &AppDelegate::confirmClearHistory);
    m_menu->addSeparator();
    m_menu->addAction(tr("Paxlet-Hilfe"), this, [this] { HelpBook::open(std::nullopt, m_delegate.browser()); });
    // Builds without a feed are updated by the package manager: they
    // neither check for updates nor credit the update framework.
    m_menu->addAction(tr("Über Paxlet"), this,
                      [configured = updates.isConfigured()] { AboutPanel::show(configured); });
    if (updates.isConfigured()) {
        QAction* checkForUpdates =
            m_menu->addAction(tr("Nach Updates suchen …"), &updates, &UpdateController::runUpdateCheck);
        checkForUpdates->setEnabled(updates.canCheckForUpdates());
        connect(&updates, &UpdateController::canCheckForUpdatesChanged, checkForUpdates, &QAction::setEnabled);
    }
    m_menu->addSeparator();
    m_menu->addAction(tr("Paxlet beenden"), qApp, &QCoreApplication::quit);

    m_tray->setToolTip(QStringLiteral("Paxlet"));
    m_tray->setContextMenu(m_menu.get());
    if (ClipStore* store = m_delegate.store()) {
        m_saveWarning = std::make_unique<SaveWarning>(*store, *m_tray, m_delegate.notifier());
        Pasteboard& pasteboard = m_delegate.pasteboard();
        const auto showRecording = [this, &pasteboard] {
            m_saveWarning->setRecordingInterrupted(pasteboard.isInterrupted());
        };
        pasteboard.watchInterruption(showRecording);
        showRecording();
    }
    // A left click opens the same menu.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_menu->popup(QCursor::pos());
    });
    m_tray->show();
}

PaxletApp::~PaxletApp()
{
    if (m_saveWarning)
        m_delegate.pasteboard().watchInterruption({});
}

QString PaxletApp::openPanelTitle() const
{
    // The hot key stands in the menu's key column, as other menus show keys.
    return tr("Ablage öffnen") + u'\t' + KeyNames::forMenu(m_settings.shortcut().text(m_keyboard));
}
