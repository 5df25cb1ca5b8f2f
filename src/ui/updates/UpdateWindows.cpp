#include "UpdateWindows.h"

#include "AppIcon.h"
#include "DialogHeader.h"
#include "UpdateFoundDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

namespace {
QString text(const char* german)
{
    return QCoreApplication::translate("UpdateWindows", german);
}

QString title()
{
    return text(QT_TRANSLATE_NOOP("UpdateWindows", "Software-Update"));
}

// Shows a window that deletes itself when closed; in front only when asked,
// so that a reminder does not take the keyboard from another application.
void present(QWidget* window, bool inFront)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_ShowWithoutActivating, !inFront);
    window->setWindowIcon(AppIcon::icon());
    window->show();
    if (inFront) {
        window->raise();
        window->activateWindow();
    }
}

// A message with Paxlet's icon, or the standard one of its kind while the
// application has none.
QMessageBox* messageBox(QMessageBox::Icon icon, const QString& headline, const QString& details)
{
    auto* box = new QMessageBox(icon, title(), headline, QMessageBox::NoButton);
    box->setInformativeText(details);
    if (const QPixmap appIcon = DialogHeader::iconPixmap(); !appIcon.isNull())
        box->setIconPixmap(appIcon);
    return box;
}
} // namespace

UpdateWindows::~UpdateWindows()
{
    delete m_progress;
}

void UpdateWindows::showProgress(const QString& label, qint64 received, qint64 total, std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    if (!m_progress) {
        m_progress = new QProgressDialog;
        m_progress->setWindowTitle(title());
        m_progress->setCancelButtonText(text(QT_TRANSLATE_NOOP("UpdateWindows", "Abbrechen")));
        m_progress->setMinimumDuration(0);
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        m_progress->setMinimumWidth(360);
        QObject::connect(m_progress, &QProgressDialog::canceled, m_progress, [this] {
            if (m_cancel)
                m_cancel();
        });
        present(m_progress, true);
    }
    m_progress->setLabelText(label);
    // Counted in per mille: byte counts do not fit the dialog's int range.
    if (total > 0) {
        m_progress->setRange(0, 1000);
        m_progress->setValue(int(std::min(received, total) * 1000 / total));
    } else {
        m_progress->setRange(0, 0);
    }
}

void UpdateWindows::hideProgress()
{
    m_cancel = nullptr;
    if (m_progress)
        m_progress->close();
}

void UpdateWindows::showUpdateFound(const UpdateOffer& offer, const QString& currentVersion, bool inFront,
                                    std::function<void(bool download)> answer)
{
    auto* dialog = new UpdateFoundDialog(offer, currentVersion);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answer = std::move(answer)](int result) { answer(result == QDialog::Accepted); });
    present(dialog, inFront);
}

void UpdateWindows::showNoUpdate(const QString& currentVersion)
{
    QMessageBox* box = messageBox(QMessageBox::Information, text(QT_TRANSLATE_NOOP("UpdateWindows", "Du bist auf dem neuesten Stand!")),
                               text(QT_TRANSLATE_NOOP("UpdateWindows", "Paxlet %1 ist die neueste verfügbare Version."))
                                   .arg(currentVersion));
    box->addButton(QMessageBox::Ok);
    present(box, true);
}

void UpdateWindows::showDownloaded(const UpdateOffer& offer, const QString& filePath, bool inFront)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QMessageBox* box = messageBox(
        QMessageBox::Information,
        text(QT_TRANSLATE_NOOP("UpdateWindows", "Paxlet %1 ist geladen und geprüft.")).arg(offer.item.displayVersion),
        text(QT_TRANSLATE_NOOP("UpdateWindows",
                               "Die Datei „%1“ liegt im Ordner „%2“. Installiere sie von dort aus; "
                               "Paxlet öffnet oder startet heruntergeladene Dateien nicht selbst."))
            .arg(QFileInfo(filePath).fileName(), folder));
    QPushButton* open = box->addButton(text(QT_TRANSLATE_NOOP("UpdateWindows", "Ordner öffnen")), QMessageBox::AcceptRole);
    box->addButton(text(QT_TRANSLATE_NOOP("UpdateWindows", "Schließen")), QMessageBox::RejectRole);
    box->setDefaultButton(open);
    QObject::connect(open, &QPushButton::clicked, box,
                     [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    present(box, inFront);
}

void UpdateWindows::showError(const QString& message)
{
    QMessageBox* box = messageBox(QMessageBox::Warning,
                                  text(QT_TRANSLATE_NOOP("UpdateWindows", "Die Aktualisierung ist fehlgeschlagen.")),
                                  message);
    box->addButton(QMessageBox::Ok);
    present(box, true);
}
