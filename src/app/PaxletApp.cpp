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
#include "UpdatesPane.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// A menu entry's title with its key in the shortcut column.
QString withKeys(const QString& title, QKeyCombination keys)
{
    return title + u'\t' + KeyNames::forMenu(KeyNames::combination(keys));
}

} // namespace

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
    m_menu->addAction(withKeys(tr("Einstellungen …"), Qt::CTRL | Qt::Key_Comma), &m_delegate,
                      &AppDelegate::showSettings);
    m_menu->addAction(tr("Verlauf leeren …"), &m_delegate, &AppDelegate::confirmClearHistory);
    m_menu->addSeparator();
    m_menu->addAction(withKeys(tr("Paxlet-Hilfe"), Qt::CTRL | Qt::Key_Question), this,
                      [this] { HelpBook::open(std::nullopt, m_delegate.browser()); });
    m_menu->addAction(tr("Über Paxlet"), this, [] { AboutPanel::show(); });
    if (updates.isConfigured()) {
        QAction* checkForUpdates =
            m_menu->addAction(tr("Nach Updates suchen …"), &updates, &UpdateController::runUpdateCheck);
        checkForUpdates->setEnabled(updates.canCheckForUpdates());
        connect(&updates, &UpdateController::canCheckForUpdatesChanged, checkForUpdates, &QAction::setEnabled);
    } else {
        // Packaged builds are updated by the system; the entry says so.
        m_menu->addAction(tr("Nach Updates suchen …"), this, [] {
            auto* note = new QMessageBox(QMessageBox::Information, QStringLiteral("Paxlet"),
                                         UpdatesPane::packageManagerText(), QMessageBox::Ok);
            note->setAttribute(Qt::WA_DeleteOnClose);
            note->show();
        });
    }
    m_menu->addSeparator();
    m_menu->addAction(withKeys(tr("Paxlet beenden"), Qt::CTRL | Qt::Key_Q), qApp, &QCoreApplication::quit);

    m_tray->setToolTip(QStringLiteral("Paxlet"));
    m_tray->setContextMenu(m_menu.get());
    if (ClipStore* store = m_delegate.store())
        m_saveWarning = std::make_unique<SaveWarning>(*store, *m_tray, m_delegate.notifier());
    // A left click opens the same menu.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_menu->popup(QCursor::pos());
    });
    m_tray->show();
}

PaxletApp::~PaxletApp() = default;

QString PaxletApp::openPanelTitle() const
{
    return tr("Ablage öffnen (%1)").arg(KeyNames::forMenu(m_settings.shortcut().text(m_keyboard)));
}
