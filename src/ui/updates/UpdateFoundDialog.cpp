#include "UpdateFoundDialog.h"

#include "AppIcon.h"
#include "DialogHeader.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Release notes come from the network: they are shown, but nothing they
// refer to (images, style sheets, local files) is ever loaded. Links open in
// the browser.
class ReleaseNotesView : public QTextBrowser {
public:
    explicit ReleaseNotesView(const QString& notes)
    {
        setOpenExternalLinks(true);
        if (Qt::mightBeRichText(notes))
            setHtml(notes);
        else
            setPlainText(notes);
        setMinimumSize(460, 220);
    }

    // An empty but valid answer: an invalid one would make the document
    // read local files itself.
    QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }
};
} // namespace

UpdateFoundDialog::UpdateFoundDialog(const UpdateOffer& offer, const QString& currentVersion, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Software-Update"));
    setWindowIcon(AppIcon::icon());

    QLabel* icon = DialogHeader::icon(Qt::AlignTop);
    QLabel* heading = DialogHeader::title(tr("Eine neue Version von Paxlet ist verfügbar!"));

    auto* question = new QLabel(tr("Paxlet %1 ist verfügbar – du hast %2. Möchtest du das Update jetzt laden?")
                                    .arg(offer.item.displayVersion, currentVersion));
    question->setWordWrap(true);

    QLabel* notesTitle = DialogHeader::title(tr("Versionshinweise:"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* later = buttons->addButton(tr("Später"), QDialogButtonBox::RejectRole);
    QPushButton* download = buttons->addButton(tr("Update laden"), QDialogButtonBox::AcceptRole);
    download->setDefault(true);
    later->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(question);
    text->addSpacing(8);
    text->addWidget(notesTitle);
    const QString notes = offer.releaseNotes.trimmed();
    text->addWidget(new ReleaseNotesView(notes.isEmpty() ? tr("Für diese Version gibt es keine Versionshinweise.") : notes),
                    1);
    text->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(text, 1);
}
