#include "PanelController.h"

#include "HelpBook.h"
#include "ClipboardMonitor.h"
#include "ClipPanel.h"
#include "Compositor.h"
#include "KeyboardLayout.h"
#include "PanelModel.h"
#include "PanelStyle.h"
#include "PanelView.h"
#include "CardStrip.h"
#include "ChipRow.h"
#include "Pasteboard.h"
#include "SoundPlayer.h"
#include "AppSettings.h"
#include "ClipStore.h"
#include "Clock.h"
#include "ContentHash.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Delays of the paste keystroke: re-activating the previous window, then
// posting Command-V once it has the keyboard.
constexpr int activationDelayMs = 50;
constexpr int keystrokeDelayMs = 100;

// When the panel is made and painted once ahead of its first show.
constexpr int prepareAheadDelayMs = 1500;

// The screen that holds the mouse pointer, else the primary screen.
QScreen* screenUnderMouse()
{
    const QPoint pointer = QCursor::pos();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](const QScreen* screen) { return screen->geometry().contains(pointer); });
    return found != screens.end() ? *found : QGuiApplication::primaryScreen();
}

} // namespace

PanelController::PanelController(ClipStore& store, ClipboardMonitor& monitor, AppSettings& settings,
                                 Desktop desktop, std::function<void()> openSettings, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_monitor(monitor)
    , m_settings(settings)
    , m_desktop(desktop)
    , m_pasteService(desktop.pasteboard, desktop.keyboard, desktop.browser)
    , m_openSettings(std::move(openSettings))
    , m_model(std::make_unique<PanelModel>(store, desktop.browser, desktop.fileManager))
    , m_panel(std::make_unique<ClipPanel>(desktop.compositor))
{
    m_panel->resize(800, PanelStyle::scaled(panelHeight));
    m_panel->setCornerRadius(PanelView::cornerRadius);
    auto* layout = new QVBoxLayout(m_panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new PanelView(*m_model, m_panel.get());
    layout->addWidget(m_view);
    // Qt closes the panel by itself on a click into another of Paxlet's
    // windows; the controller follows.
    connect(m_panel.get(), &ClipPanel::hidden, this, &PanelController::hide);

    QTimer::singleShot(prepareAheadDelayMs, this, &PanelController::prepareFirstShow);

    m_model->onPaste = [this](const ClipRef& item, bool plainText) { paste(item, plainText); };
    m_model->onCopy = [this](const ClipRef& item) { copy(item); };
    m_model->onCopyText = [this](const QString& text) { copyText(text); };
    m_model->onClose = [this] { hide(); };
    m_model->onOpenHelp = [this] {
        hide();
        HelpBook::open(HelpBook::Page::panel, m_desktop.browser);
    };
    m_model->onOpenSettings = [this] {
        hide();
        if (m_openSettings)
            m_openSettings();
    };
}

PanelController::~PanelController()
{
    removeMonitors();
    // The window goes first: its view reads the model.
    m_panel.reset();
}

QRect PanelController::frameFor(const QRect& visibleFrame)
{
    const int height = std::min(PanelStyle::scaled(panelHeight), visibleFrame.height());
    const double midY = visibleFrame.y() + visibleFrame.height() / 2.0;
    const int y = int(std::round(midY - height / 2.0));
    return {visibleFrame.x() + margin, y, visibleFrame.width() - 2 * margin, height};
}

bool PanelController::isShown() const
{
    return m_model->isVisible;
}

void PanelController::show()
{
    if (m_panel->isVisible())
        return;
    m_previousApp = m_desktop.windows.activeForeignWindow();
    placeUnderMouse();

    m_model->isVisible = true;
    m_model->prepareForShow();
    m_panel->show();
    m_panel->raise();
    QTimer::singleShot(0, m_model.get(), &PanelModel::requestFocus);
    installMonitors();
}

void PanelController::hide()
{
    if (!m_model->isVisible)
        return;
    removeMonitors();
    m_model->isVisible = false;
    m_model->setEditing(std::nullopt);
    // A field that kept the keyboard focus would go on blinking its cursor
    // in the hidden panel, waking the process twice a second.
    if (QWidget* focused = m_panel->focusWidget())
        focused->clearFocus();
    m_panel->hide();
}

// The first show of the panel makes its window, and the first painting of
// its cards loads their fonts, symbols, age formatter, thumbnails and
// application icons; all of that stays. It is done here, in idle time after
// the start, rather than when the user first opens the panel: the panel
// gets its frame on the screen under the mouse and is painted into an image.
void PanelController::prepareFirstShow()
{
    if (m_panel->isVisible())
        return;
    placeUnderMouse();
    // A lone popup (Wayland) is placed when shown; a window of its own can
    // be made ahead.
    if (!m_desktop.compositor.showsLonePopups())
        m_panel->winId();
    m_model->reload();
    const qreal scale = m_panel->devicePixelRatioF();
    QImage image(m_panel->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    m_panel->render(&image);
}

void PanelController::placeUnderMouse()
{
    if (QScreen* screen = screenUnderMouse())
        m_panel->setFrame(frameFor(screen->availableGeometry()), screen->geometry());
}

void PanelController::installMonitors()
{
    removeMonitors();
    qApp->installEventFilter(this);
    m_desktop.windows.watch([this] { hide(); });
    m_desktop.pointer.watch([this] { hide(); });
    m_monitorsInstalled = true;
}

void PanelController::removeMonitors()
{
    if (!m_monitorsInstalled)
        return;
    qApp->removeEventFilter(this);
    m_desktop.windows.unwatch();
    m_desktop.pointer.unwatch();
    m_monitorsInstalled = false;
}

bool PanelController::eventFilter(QObject* watched, QEvent* event)
{
    // The Menu key opens the selected card's menu (handleKey); the context
    // menu Qt makes of the same key for the focused field is not shown.
    if (event->type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent&>(*event).reason() == QContextMenuEvent::Keyboard &&
               watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_panel.get();
    if (event->type() != QEvent::KeyPress)
        return false;
    // A press that a widget leaves alone goes on to its parents, and this
    // filter sees it again for each of them. It is read once, where it enters
    // the panel: the widget with the keyboard focus, else the panel itself.
    // By the time a parent sees it, a field may have taken it (the Return
    // that names a board), and it would be read again as a browsing key.
    QWidget* focused = m_panel->focusWidget();
    if (watched != (focused ? focused : m_panel.get()))
        return false;
    return handleKey(static_cast<const QKeyEvent&>(*event));
}

bool PanelController::handleKey(const QKeyEvent& event)
{
    const int key = event.key();
    const bool cmd = event.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);

    if (m_model->editingItem()) {
        if (key == Qt::Key_Return && cmd) {
            m_model->commitEditText();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_model->setEditingItem(nullptr);
            m_model->requestFocus();
            return true;
        }
        return false;
    }
    if (m_model->editing()) {
        if (key == Qt::Key_Escape) {
            m_model->cancelEditing();
            return true;
        }
        return false;
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const ClipRef item = m_model->itemAt(m_model->selectedIndex()))
            paste(item, shift);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_model->cycleBoard(shift ? -1 : +1);
        return true;
    case Qt::Key_Left:
        m_model->moveSelection(-1);
        return true;
    case Qt::Key_Right:
        m_model->moveSelection(+1);
        return true;
    case Qt::Key_Escape:
        if (m_model->search().isEmpty())
            hide();
        else
            m_model->setSearch(QString());
        return true;
    case Qt::Key_F10:
        if (!shift)
            return false;
        [[fallthrough]];
    case Qt::Key_Menu:
        // The menus a secondary click opens: the selected card's, with
        // Ctrl the shown pinboard's.
        if (cmd)
            m_view->chipRow()->openSelectedMenu();
        else
            m_view->content()->openSelectedMenu();
        return true;
    case Qt::Key_Backspace:
        if (!cmd)
            return false;
        if (const ClipRef item = m_model->selectedItem())
            m_store.deleteItem(item);
        return true;
    case Qt::Key_C:
        if (cmd && m_model->search().isEmpty()) {
            if (const ClipRef item = m_model->selectedItem())
                copy(item);
            return true;
        }
        break;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        // The keypad's comma is its decimal key.
        if (!cmd || event.modifiers().testFlag(Qt::KeypadModifier))
            return false;
        if (m_model->onOpenSettings)
            m_model->onOpenSettings();
        return true;
    case Qt::Key_F:
        if (!cmd)
            return false;
        m_model->requestFocus();
        return true;
    default:
        break;
    }
    return cmd && handleCommandKey(event, shift);
}

bool PanelController::handleCommandKey(const QKeyEvent& event, bool shift)
{
    if (event.text() == QLatin1String("?") || event.key() == Qt::Key_Question) {
        m_model->onOpenHelp();
        return true;
    }
    // The digit row by its place, whatever the layout types there: on AZERTY
    // the digits need Shift, and Shift there is the plain-text paste.
    const std::optional<KeyPosition> key = m_desktop.keyboardLayout.position(event);
    const int index = key ? key->digitRowIndex() : -1;
    if (index < 0)
        return false;
    if (const ClipRef item = m_model->itemAt(index))
        paste(item, shift);
    return true;
}

void PanelController::writeBack(const ClipRef& item, bool plainText)
{
    m_pasteService.write(*item, plainText);
    m_monitor.setLastChangeCount(m_desktop.pasteboard.changeCount());
    item->setCreatedAt(Clock::now());
    m_store.save();
}

void PanelController::paste(const ClipRef& item, bool plainText)
{
    writeBack(item, plainText || m_settings.plainTextMode());
    if (m_settings.soundEffects())
        m_desktop.sounds.play(QStringLiteral("Pop"));
    const std::optional<WindowFocus::WindowId> target = m_previousApp;
    hide();
    if (!m_settings.directPaste())
        return;
    // Without synthesised key events the clip stays on the clipboard for the
    // user to paste; where the desktop asks the user, it asks now, once.
    if (!m_pasteService.isAccessibilityTrusted()) {
        m_pasteService.requestAccess();
        return;
    }
    QTimer::singleShot(activationDelayMs, this, [this, target, item] {
        WindowFocus& windows = m_desktop.windows;
        if (target && windows.exists(*target) && !windows.isActive(*target))
            windows.activate(*target);
        QTimer::singleShot(keystrokeDelayMs, this, [this, item] { sendPasteKeys(item); });
    });
}

void PanelController::sendPasteKeys(const ClipRef& item)
{
    // The keys go to whichever program is in front now.
    const PasteService::PasteKeys keys = PasteService::pasteKeys(m_desktop.frontmost.frontmostApplication());
    // A program that pastes the primary selection gets the clip there too;
    // without it, its paste keys would paste something else.
    if (keys == PasteService::PasteKeys::shiftInsert && !m_pasteService.writeSelection(*item))
        return;
    m_pasteService.sendPasteKeystroke(keys);
}

void PanelController::copy(const ClipRef& item)
{
    writeBack(item, m_settings.plainTextMode());
    hide();
}

// A text clip like one copied elsewhere; the same text copied before is
// that clip again.
void PanelController::copyText(const QString& text)
{
    ClipItem::Content content;
    content.text = text;
    content.contentHash = ContentHash::compute(ClipKinds::rawValue(ClipKind::text), text.toUtf8());
    m_store.add(std::make_shared<ClipItem>(content));
    const QList<ClipRef> items = m_store.allItems();
    const auto stored = std::find_if(items.cbegin(), items.cend(), [&](const ClipRef& item) {
        return item->contentHash() == content.contentHash;
    });
    if (stored != items.cend())
        copy(*stored);
}
