#include "SettingsWindowController.h"

#include "Symbols.h"
#include "GeneralPane.h"
#include "PastePane.h"
#include "RulesPane.h"
#include "SyncPane.h"
#include "UpdatesPane.h"
#include "ClipStore.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

struct TabItem {
    const char* label;
    const char* symbol;
};

constexpr std::array<TabItem, 5> tabItems{{
    {QT_TRANSLATE_NOOP("SettingsWindowController", "Allgemein"), "gearshape"},
    {QT_TRANSLATE_NOOP("SettingsWindowController", "Einfügen"), "doc.on.clipboard"},
    {QT_TRANSLATE_NOOP("SettingsWindowController", "Regeln"), "hand.raised"},
    {QT_TRANSLATE_NOOP("SettingsWindowController", "Abgleich"), "icloud"},
    {QT_TRANSLATE_NOOP("SettingsWindowController", "Updates"), "arrow.clockwise"},
}};

QWidget* toolbarSpacer()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

} // namespace

SettingsWindowController::SettingsWindowController(AppSettings& settings, HotKeyManager& hotKeys,
                                                   KeyboardLayout& keyboard, ClipStore& store, SyncController& sync, UpdateController& updates,
                                                   PasteService& paste, const Pasteboard& pasteboard, LoginItem& loginItem,
                                                   WindowApps& windowApps, UrlOpener& browser, QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                      | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint))
    , m_tabs(new QActionGroup(m_window.get()))
{
    // Only while the window is shown: a closed window wakes nobody.
    m_refresh.setParent(this);
    m_refresh.setObjectName(QStringLiteral("refresh"));
    m_refresh.setInterval(1000);

    m_panes = {
        new GeneralPane(
            settings, hotKeys, keyboard, loginItem, pasteboard, m_refresh, browser, [&store] { store.clearHistory(); },
            [&store](Retention retention) { store.applyRetention(retention); }),
        new PastePane(settings, paste, m_refresh, browser),
        new RulesPane(settings, windowApps, browser),
        new SyncPane(settings, sync, browser),
        new UpdatesPane(updates, browser),
    };

    auto* toolbar = new QToolBar;
    toolbar->setObjectName(QStringLiteral("tabs"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->addWidget(toolbarSpacer());
    m_tabs->setExclusive(true);
    for (std::size_t i = 0; i < tabItems.size(); ++i) {
        const QString label = tr(tabItems[i].label);
        QAction* action = toolbar->addAction(Symbols::icon(QString::fromLatin1(tabItems[i].symbol)), label);
        action->setCheckable(true);
        action->setToolTip(label);
        m_tabs->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { selectTab(Tab(i)); });
    }
    toolbar->addWidget(toolbarSpacer());
    // The button Qt shows for tabs that do not fit.
    if (auto* more = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("Weitere Bereiche"));

    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Not resizable: the window always has the size of the toolbar and the
    // selected pane.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(toolbar);
    for (Pane* pane : m_panes)
        layout->addWidget(pane);

    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_window->installEventFilter(this);
    selectTab(general);
}

bool SettingsWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Show)
        m_refresh.start();
    else if (watched == m_window.get() && event->type() == QEvent::Hide)
        m_refresh.stop();
    return QObject::eventFilter(watched, event);
}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show()
{
    if (!m_window->isVisible()) {
        m_window->layout()->activate();
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    focusNothingLater();
}

void SettingsWindowController::selectTab(Tab tab)
{
    for (int i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setVisible(i == tab);
    m_tabs->actions().at(tab)->setChecked(true);
    // The page, then the program, as desktops title their settings windows.
    m_window->setWindowTitle(tr(tabItems[std::size_t(tab)].label) + QStringLiteral(" – Paxlet"));
    m_window->layout()->activate();
    focusNothingLater();
}

SettingsWindowController::Tab SettingsWindowController::selectedTab() const
{
    return Tab(m_tabs->actions().indexOf(m_tabs->checkedAction()));
}

Pane* SettingsWindowController::pane(Tab tab) const
{
    return m_panes.at(tab);
}

void SettingsWindowController::focusNothingLater()
{
    // The window itself takes the keyboard focus, so that activating it
    // does not hand the focus to its first control either.
    const QPointer<QWidget> window = m_window.get();
    const auto focusWindow = [window] {
        if (window)
            window->setFocus(Qt::OtherFocusReason);
    };
    focusWindow();
    QTimer::singleShot(0, window.data(), focusWindow);
}
