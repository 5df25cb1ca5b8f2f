#include "GeneralPane.h"

#include "LoginItem.h"
#include "AppSettings.h"
#include "BoundToggle.h"
#include "HotKeyManager.h"
#include "Hint.h"
#include "Pasteboard.h"
#include "StatusRow.h"
#include "ShortcutRecorder.h"
#include "WrappingToggle.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int menuWidth = 300;
}

GeneralPane::GeneralPane(AppSettings& settings, HotKeyManager& hotKeys, KeyboardLayout& keyboard,
                         LoginItem& loginItem, const Pasteboard& pasteboard, const QTimer& refresh,
                         UrlOpener& browser, std::function<void()> onClearHistory,
                         std::function<void(Retention)> onRetentionChanged, QWidget* parent)
    : Pane(HelpBook::Page::settingsGeneral, browser, parent)
    , confirm([this](const Confirmation& confirmation) { return confirmation.ask(this); })
    , m_settings(settings)
    , m_loginItem(loginItem)
    , m_onClearHistory(std::move(onClearHistory))
    , m_onRetentionChanged(std::move(onRetentionChanged))
    , m_launchAtLogin(new WrappingToggle(tr("Paxlet beim Anmelden öffnen")))
    , m_loginError(new Hint)
    , m_retention(new QComboBox)
    , m_pasteboard(pasteboard)
    , m_recording(new StatusRow)
{
    m_recording->setObjectName(QStringLiteral("recordingStatus"));
    m_recording->setStatus(QStringLiteral("exclamationmark.triangle.fill"), StatusRow::orange(),
                           tr("Aufzeichnung unterbrochen"));
    addRow(tr("Aufzeichnung:"), m_recording);
    m_recordingHint = addHint(tr("Die Verbindung zur Zwischenablage der Sitzung ist abgerissen. Paxlet verbindet "
                                 "sich neu, sobald sie wieder erreichbar ist; bis dahin wird nichts aufgezeichnet."));
    showRecording();
    connect(&refresh, &QTimer::timeout, this, &GeneralPane::showRecording);

    m_launchAtLogin->setObjectName(QStringLiteral("launchAtLogin"));
    m_launchAtLogin->setChecked(m_loginItem.isEnabled());
    connect(m_launchAtLogin, &QCheckBox::toggled, this, &GeneralPane::setLaunchAtLogin);
    addRow(tr("Systemstart:"), m_launchAtLogin);
    m_loginError->setObjectName(QStringLiteral("loginError"));
    addRow(QString(), m_loginError);
    setRowVisible(m_loginError, false);

    addRow(tr("Ablage öffnen:"), new ShortcutRecorder(settings, hotKeys, keyboard));
    addManualBinding(hotKeys, keyboard, refresh);
    addRow(tr("Töne:"), boundToggle(tr("Soundeffekte abspielen"), settings, &AppSettings::soundEffects,
                                    &AppSettings::setSoundEffects, &AppSettings::soundEffectsChanged));
    WrappingToggle* recognizeText = boundToggle(tr("Text in Bildern erkennen"), settings, &AppSettings::recognizeText,
                                                &AppSettings::setRecognizeText, &AppSettings::recognizeTextChanged);
    recognizeText->setObjectName(QStringLiteral("recognizeText"));
    addRow(tr("Bilder:"), recognizeText);
    addHint(tr("Die Suche findet Bildschirmfotos an den Wörtern darin. Die Erkennung läuft auf diesem Computer; "
               "nichts wird verschickt."));
    addSectionGap();

    m_retention->setObjectName(QStringLiteral("retention"));
    m_retention->setFixedWidth(menuWidth);
    for (const Retention retention : Retentions::all)
        m_retention->addItem(Retentions::title(retention));
    showRetention();
    connect(m_retention, &QComboBox::activated, this,
            [this](int index) { chooseRetention(Retentions::all.at(std::size_t(index))); });
    connect(&m_settings, &AppSettings::retentionChanged, this, &GeneralPane::showRetention);
    addRow(tr("Verlauf aufbewahren:"), m_retention);
    addHint(tr("Angeheftete Einträge werden nie automatisch gelöscht."));

    auto* clear = new QPushButton(tr("Verlauf leeren …"));
    clear->setObjectName(QStringLiteral("clearHistory"));
    clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(clear, &QPushButton::clicked, this, &GeneralPane::clearHistory);
    addRow(QString(), clear);
}

// Where the desktop holds global keys for no program: what to enter in its
// own settings, with a button that copies it and, where Paxlet can enter it
// itself, a toggle that does so after asking and takes the entry out again.
void GeneralPane::addManualBinding(HotKeyManager& hotKeys, const KeyboardLayout& keyboard, const QTimer& refresh)
{
    auto* instruction = new Hint;
    auto* line = new QLineEdit;
    line->setObjectName(QStringLiteral("manualBinding"));
    line->setReadOnly(true);
    line->setAccessibleName(tr("Eintrag für die Tastenkürzel des Systems"));
    auto* copy = new QPushButton(tr("Kopieren"));
    copy->setObjectName(QStringLiteral("copyManualBinding"));
    connect(copy, &QPushButton::clicked, line, [line] { QGuiApplication::clipboard()->setText(line->text()); });
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(line, 1);
    lineRow->addWidget(copy);
    auto* enter = new WrappingToggle(tr("Tastenkürzel im System eintragen und aktuell halten"));
    enter->setObjectName(QStringLiteral("enterManualBinding"));
    auto* result = new Hint;
    result->setObjectName(QStringLiteral("manualBindingResult"));
    connect(enter, &QCheckBox::clicked, this, [this, &hotKeys, &keyboard, enter, result](bool on) {
        if (on)
            enterManualBinding(hotKeys, keyboard, result);
        else
            removeManualBinding(hotKeys, result);
        // The toggle shows what the desktop's settings hold.
        enter->setChecked(hotKeys.hasManualBindingEntry());
    });
    layout->addWidget(instruction);
    layout->addLayout(lineRow);
    layout->addWidget(enter);
    layout->addWidget(result);
    addRow(QString(), box);

    const auto show = [this, &hotKeys, instruction, line, enter, result, box] {
        const std::optional<ManualKeyBinding> binding = hotKeys.manualBinding(m_settings.shortcut());
        instruction->setText(binding ? binding->instruction : QString());
        line->setText(binding ? binding->line : QString());
        // The line reads from its start; the field is as wide as the line
        // where the pane has room.
        line->setCursorPosition(0);
        line->setMinimumWidth(std::min(line->fontMetrics().horizontalAdvance(line->text()) + 16, 420));
        enter->setVisible(binding && !binding->enterPlace.isEmpty());
        enter->setChecked(hotKeys.hasManualBindingEntry());
        result->clear();
        result->hide();
        setRowVisible(box, binding.has_value());
    };
    show();
    connect(&m_settings, &AppSettings::shortcutChanged, box, show);
    // The user may take the entry out in the desktop's settings meanwhile.
    connect(&refresh, &QTimer::timeout, enter, [&hotKeys, enter] {
        if (enter->isVisible())
            enter->setChecked(hotKeys.hasManualBindingEntry());
    });
}

void GeneralPane::enterManualBinding(HotKeyManager& hotKeys, const KeyboardLayout& keyboard, Hint* result)
{
    const Shortcut shortcut = m_settings.shortcut();
    const std::optional<ManualKeyBinding> binding = hotKeys.manualBinding(shortcut);
    if (!binding || binding->enterPlace.isEmpty())
        return;
    const Confirmation question{
        tr("Tastenkürzel im System eintragen?"),
        tr("Paxlet trägt in %1 ein eigenes Tastenkürzel ein: „%2“ führt den Befehl „%3“ aus. Ein früher von "
           "Paxlet eingetragenes Kürzel wird dabei ersetzt; deine anderen Tastenkürzel bleiben unverändert. "
           "Nimmst du hier ein anderes Kürzel auf, passt Paxlet den Eintrag an, bis du dies ausschaltest.")
            .arg(binding->enterPlace, shortcut.text(keyboard), binding->line),
        tr("Eintragen")};
    if (!confirm(question))
        return;
    const std::optional<QString> error = hotKeys.enterManualBinding(shortcut);
    result->setText(error.value_or(tr("Das Tastenkürzel „%1“ ist eingetragen.").arg(shortcut.text(keyboard))));
    result->show();
}

void GeneralPane::removeManualBinding(HotKeyManager& hotKeys, Hint* result)
{
    hotKeys.removeManualBinding();
    result->setText(hotKeys.hasManualBindingEntry() ? tr("Das Tastenkürzel ließ sich nicht entfernen.")
                                                    : tr("Paxlets Tastenkürzel ist aus dem System entfernt."));
    result->show();
}

void GeneralPane::setLaunchAtLogin(bool enabled)
{
    std::optional<QString> error = m_loginItem.setEnabled(enabled);
    bool actual = m_loginItem.isEnabled();
    if (actual != enabled) {
        // The toggle falls back to the real state, which is itself a change
        // to apply; once, so that a state that keeps changing cannot loop.
        error = m_loginItem.setEnabled(actual);
        actual = m_loginItem.isEnabled();
    }
    const QSignalBlocker blocker(m_launchAtLogin);
    m_launchAtLogin->setChecked(actual);
    m_loginError->setText(error.value_or(QString()));
    setRowVisible(m_loginError, error.has_value());
}

void GeneralPane::chooseRetention(Retention retention)
{
    if (isShorter(retention, m_settings.retention())) {
        const Confirmation question{
            tr("Ältere Einträge löschen?"),
            tr("Nicht angeheftete Einträge, die älter als %1 sind, werden sofort gelöscht. "
               "Das lässt sich nicht rückgängig machen.")
                .arg(Retentions::title(retention)),
            tr("Löschen")};
        if (confirm(question)) {
            m_settings.setRetention(retention);
            m_onRetentionChanged(retention);
        }
    } else if (retention != m_settings.retention()) {
        m_settings.setRetention(retention);
    }
    showRetention();
}

void GeneralPane::clearHistory()
{
    if (confirm(Confirmation::clearHistory()))
        m_onClearHistory();
}

bool GeneralPane::isShorter(Retention candidate, Retention current)
{
    const std::optional<qint64> candidateAge = Retentions::maximumAgeSeconds(candidate);
    const std::optional<qint64> currentAge = Retentions::maximumAgeSeconds(current);
    if (!candidateAge)
        return false;
    return !currentAge || *candidateAge < *currentAge;
}

void GeneralPane::showRecording()
{
    setRowVisible(m_recording, m_pasteboard.isInterrupted());
    setRowVisible(m_recordingHint, m_pasteboard.isInterrupted());
}

void GeneralPane::showRetention()
{
    const auto current = std::find(Retentions::all.cbegin(), Retentions::all.cend(), m_settings.retention());
    m_retention->setCurrentIndex(int(current - Retentions::all.cbegin()));
}
