#include "SyncPasswordDialog.h"

#include "PasswordStrength.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SyncPasswordDialog::SyncPasswordDialog(Mode mode, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_password(new QLineEdit)
    , m_repeat(new QLineEdit(this))
    , m_mismatch(new QLabel(tr("Die beiden Eingaben stimmen nicht überein.")))
    , m_weakness(new QLabel)
{
    setWindowTitle(tr("Passwort für den Abgleich"));
    auto* explanation = new QLabel;
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    const QString common =
        tr("Paxlet verschlüsselt alles, was es in den Sync-Ordner legt, mit einem Schlüssel aus diesem Passwort; "
           "wer nur den Ordner hat, kann nichts davon lesen. Auf jedem deiner Computer wird dasselbe Passwort "
           "gebraucht. Es lässt sich nicht wiederherstellen – bewahre es gut auf.");
    switch (mode) {
    case Mode::create:
        explanation->setText(common);
        break;
    case Mode::enter:
        explanation->setText(tr("Ein anderer Computer hat für diesen Sync-Ordner ein Passwort festgelegt. Gib hier "
                                "dasselbe Passwort ein.")
                             + QStringLiteral("\n\n") + common);
        break;
    case Mode::change:
        explanation->setText(common + QStringLiteral("\n\n")
                             + tr("Nach der Änderung fragen deine anderen Computer nach dem neuen Passwort."));
        break;
    }
    for (QLineEdit* field : {m_password, m_repeat}) {
        field->setEchoMode(QLineEdit::Password);
        field->setMinimumWidth(260);
        connect(field, &QLineEdit::textChanged, this, &SyncPasswordDialog::check);
    }
    m_password->setObjectName(QStringLiteral("password"));
    m_repeat->setObjectName(QStringLiteral("repeat"));
    m_mismatch->setObjectName(QStringLiteral("mismatch"));
    m_weakness->setObjectName(QStringLiteral("weakness"));
    m_weakness->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(mode == Mode::change ? tr("Neues Passwort:") : tr("Passwort:"), m_password);
    if (mode != Mode::enter)
        fields->addRow(tr("Wiederholen:"), m_repeat);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    m_accept = buttons->addButton(tr("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(QStringLiteral("accept"));
    m_accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(m_weakness);
    layout->addWidget(m_mismatch);
    layout->addWidget(buttons);
    if (mode == Mode::enter)
        m_repeat->hide();
    check();
}

QString SyncPasswordDialog::password() const
{
    return m_password->text();
}

// A password entered must be the one set elsewhere, whatever its strength;
// a new one must stand up to guessing.
std::optional<QString> SyncPasswordDialog::weakness() const
{
    if (m_mode == Mode::enter || m_password->text().isEmpty())
        return std::nullopt;
    return PasswordStrength::weakness(m_password->text());
}

bool SyncPasswordDialog::isAcceptable() const
{
    return !m_password->text().isEmpty() && !weakness()
           && (m_mode == Mode::enter || m_password->text() == m_repeat->text());
}

void SyncPasswordDialog::check()
{
    m_accept->setEnabled(isAcceptable());
    const std::optional<QString> weak = weakness();
    m_weakness->setText(weak.value_or(QString()));
    m_weakness->setVisible(weak.has_value());
    m_mismatch->setVisible(m_mode != Mode::enter && !m_repeat->text().isEmpty()
                           && m_password->text() != m_repeat->text());
}
