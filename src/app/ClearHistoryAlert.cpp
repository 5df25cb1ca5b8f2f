#include "app/ClearHistoryAlert.h"

#include <QPushButton>

ClearHistoryAlert::ClearHistoryAlert(QWidget* parent)
    : QMessageBox(parent)
{
    setIcon(QMessageBox::Warning);
    setWindowTitle(QStringLiteral("Paxlet"));
    setText(tr("Verlauf leeren?"));
    setInformativeText(tr("Alle nicht angehefteten Einträge werden gelöscht. Das lässt sich nicht rückgängig machen."));
    QPushButton* clear = addButton(tr("Leeren"), QMessageBox::DestructiveRole);
    m_clear = clear;
    m_cancel = addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    setDefaultButton(clear);
    setEscapeButton(m_cancel);
}

bool ClearHistoryAlert::ask()
{
    exec();
    return clickedButton() == m_clear;
}
