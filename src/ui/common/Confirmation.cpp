#include "Confirmation.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool Confirmation::ask(QWidget* parent) const
{
    QMessageBox alert(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    alert.setInformativeText(message);
    QPushButton* destructive = alert.addButton(destructiveButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = alert.addButton(QCoreApplication::translate("Confirmation", "Abbrechen"),
                                          QMessageBox::RejectRole);
    alert.setDefaultButton(cancel);
    alert.setEscapeButton(cancel);
    alert.exec();
    return alert.clickedButton() == destructive;
}

Confirmation Confirmation::clearHistory()
{
    return {QCoreApplication::translate("Confirmation", "Verlauf leeren?"),
            QCoreApplication::translate("Confirmation", "Alle nicht angehefteten Einträge werden gelöscht. "
                                                        "Das lässt sich nicht rückgängig machen."),
            QCoreApplication::translate("Confirmation", "Leeren")};
}
