#pragma once

#include <QMessageBox>

// The question before the history is cleared: "Leeren" (the default, for
// Return) clears, "Abbrechen" (also Escape) keeps everything.
class ClearHistoryAlert : public QMessageBox {
    Q_OBJECT

public:
    explicit ClearHistoryAlert(QWidget* parent = nullptr);

    QAbstractButton* clearButton() const { return m_clear; }
    QAbstractButton* cancelButton() const { return m_cancel; }

    // Shows the alert modally; true when the user chose "Leeren".
    bool ask();

private:
    QAbstractButton* m_clear;
    QAbstractButton* m_cancel;
};
