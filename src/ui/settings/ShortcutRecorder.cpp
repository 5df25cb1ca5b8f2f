#include "ShortcutRecorder.h"

#include "AppSettings.h"
#include "HotKeyManager.h"
#include "KeyNames.h"
#include "KeyboardLayout.h"
#include "Shortcut.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int spacing = 8;
constexpr int minimumLabelWidth = 110;

// The keys that only build a combination; their own presses are not one.
bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorder::ShortcutRecorder(AppSettings& settings, HotKeyManager& hotKeys, KeyboardLayout& keyboard,
                                   QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_hotKeys(hotKeys)
    , m_keyboard(keyboard)
    , m_button(new QPushButton(this))
    , m_escapeHint(new QLabel(tr("Esc bricht ab"), this))
    , m_resetButton(new QPushButton(tr("Standard"), this))
{
    m_button->setObjectName(QStringLiteral("recorderButton"));
    m_escapeHint->setObjectName(QStringLiteral("escapeHint"));
    m_resetButton->setObjectName(QStringLiteral("resetButton"));

    // The label is at least 110 wide; the style adds the button's frame.
    QStyleOptionButton buttonOption;
    buttonOption.initFrom(m_button);
    const QSize minimumLabel(minimumLabelWidth, m_button->fontMetrics().height());
    m_button->setMinimumWidth(
        m_button->style()->sizeFromContents(QStyle::CT_PushButton, &buttonOption, minimumLabel, m_button).width());

    // The callout size, in the secondary colour.
    QFont hintFont = m_escapeHint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * 12 / 13);
    m_escapeHint->setFont(hintFont);
    m_escapeHint->setForegroundRole(QPalette::PlaceholderText);

    // A link, not a push button.
    m_resetButton->setFlat(true);
    m_resetButton->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = m_resetButton->palette();
    linkPalette.setColor(QPalette::ButtonText, linkPalette.color(QPalette::Link));
    m_resetButton->setPalette(linkPalette);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    layout->addWidget(m_escapeHint, 0, Qt::AlignVCenter);
    layout->addWidget(m_resetButton, 0, Qt::AlignVCenter);
    layout->addStretch();

    connect(m_button, &QPushButton::clicked, this, [this] { m_recording ? stop() : start(); });
    connect(m_resetButton, &QPushButton::clicked, this,
            [this] { m_settings.setShortcut(Shortcut::defaultShortcut()); });
    connect(&m_settings, &AppSettings::shortcutChanged, this, &ShortcutRecorder::refresh);
    connect(&m_keyboard, &KeyboardLayout::changed, this, &ShortcutRecorder::refresh);
    refresh();
}

ShortcutRecorder::~ShortcutRecorder()
{
    stop();
}

bool ShortcutRecorder::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed, so that no shortcut or menu of the application acts on
        // the key; the key press follows and lands below.
        event->accept();
        return true;
    case QEvent::KeyPress:
        record(static_cast<const QKeyEvent&>(*event));
        return true;
    default:
        return false;
    }
}

void ShortcutRecorder::hideEvent(QHideEvent* event)
{
    stop();
    QWidget::hideEvent(event);
}

void ShortcutRecorder::start()
{
    m_recording = true;
    m_hotKeys.suspend();
    // Every key press of the application comes to the filter; the keyboard
    // grab keeps the window manager's own shortcuts from taking them first.
    qApp->installEventFilter(this);
    grabKeyboard();
    refresh();
}

void ShortcutRecorder::stop()
{
    if (!m_recording)
        return;
    qApp->removeEventFilter(this);
    releaseKeyboard();
    m_recording = false;
    m_hotKeys.resume();
    refresh();
}

void ShortcutRecorder::record(const QKeyEvent& event)
{
    if (isModifierKey(event.key()))
        return;
    if (event.key() == Qt::Key_Escape) {
        stop();
        return;
    }
    const std::optional<KeyPosition> key = m_keyboard.position(event);
    const std::optional<Shortcut> shortcut =
        key ? Shortcut::fromKeyPress(*key, event.modifiers(), m_keyboard.character(*key)) : std::nullopt;
    if (shortcut) {
        m_settings.setShortcut(*shortcut);
        stop();
        return;
    }
    QApplication::beep();
    emit refused();
}

void ShortcutRecorder::refresh()
{
    const Shortcut shortcut = m_settings.shortcut();
    m_button->setText(m_recording ? tr("Tasten drücken …") : KeyNames::forMenu(shortcut.text(m_keyboard)));
    m_escapeHint->setVisible(m_recording);
    m_resetButton->setVisible(!m_recording && shortcut != Shortcut::defaultShortcut());
}
