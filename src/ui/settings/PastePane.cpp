#include "PastePane.h"

#include "KeyNames.h"
#include "PasteService.h"
#include "AppSettings.h"
#include "BoundToggle.h"
#include "Hint.h"
#include "StatusRow.h"

#include <QPushButton>
#include <QTimer>

PastePane::PastePane(AppSettings& settings, PasteService& paste, const QTimer& refresh, UrlOpener& browser,
                     QWidget* parent)
    : Pane(HelpBook::Page::settingsPasting, browser, parent)
    , m_paste(paste)
    , m_status(new StatusRow)
    , m_grant(new QPushButton(tr("Hilfe zum Einfügen …")))
    , m_askAgain(new QPushButton(tr("Erneut fragen")))
{
    addRow(tr("Einfügen:"),
           column({boundToggle(tr("Direkt in das aktive Programm einfügen"), settings, &AppSettings::directPaste,
                               &AppSettings::setDirectPaste, &AppSettings::directPasteChanged),
                   boundToggle(tr("Immer als reinen Text einfügen"), settings, &AppSettings::plainTextMode,
                               &AppSettings::setPlainTextMode, &AppSettings::plainTextModeChanged)},
                  8));
    const QString pasteKeys = KeyNames::combination(Qt::CTRL | Qt::Key_V);
    addHint(tr("Ohne „Direkt einfügen“ landet der Eintrag nur in der Zwischenablage und wird mit %1 eingefügt.")
                .arg(pasteKeys));
    addSectionGap();
    m_status->setObjectName(QStringLiteral("accessibilityStatus"));
    addRow(tr("Tastendruck-Simulation:"), m_status);
    m_generalExplanation = tr("Für direktes Einfügen sendet Paxlet %1 an das aktive Programm. Die Hilfe "
                              "erklärt, was die Sitzung dafür bieten muss.")
                               .arg(pasteKeys);
    m_explanation = addHint(m_generalExplanation);
    m_explanation->setObjectName(QStringLiteral("accessibilityExplanation"));
    m_grant->setObjectName(QStringLiteral("grantAccess"));
    m_grant->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // There is no permission prompt on this desktop; the help page explains
    // what direct pasting needs.
    connect(m_grant, &QPushButton::clicked, this, [this] { m_paste.openAccessibilitySettings(); });
    m_askAgain->setObjectName(QStringLiteral("askAgain"));
    m_askAgain->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_askAgain, &QPushButton::clicked, this, [this] {
        m_paste.askAgain();
        setTrusted(m_paste.isAccessibilityTrusted());
    });
    m_buttons = row({m_askAgain, m_grant}, 8);
    addRow(QString(), m_buttons);

    setTrusted(m_paste.isAccessibilityTrusted());
    connect(&refresh, &QTimer::timeout, this, [this] { setTrusted(m_paste.isAccessibilityTrusted()); });
}

void PastePane::setTrusted(bool trusted)
{
    m_trusted = trusted;
    if (trusted)
        m_status->setStatus(QStringLiteral("checkmark.circle.fill"), StatusRow::green(), tr("Verfügbar"));
    else
        m_status->setStatus(QStringLiteral("exclamationmark.triangle.fill"), StatusRow::orange(),
                            tr("Nicht verfügbar"));
    const QString reason = m_paste.unavailableReason();
    m_explanation->setText(reason.isEmpty() ? m_generalExplanation : reason);
    setRowVisible(m_explanation, !trusted);
    m_askAgain->setVisible(m_paste.canAskAgain());
    setRowVisible(m_buttons, !trusted);
}
