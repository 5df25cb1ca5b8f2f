#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the sync password: twice where it is set (the first computer,
// or a new password), once where it must match what another computer set.
// Says what the password is for, that every computer needs the same one and
// that nobody can recover it.
class SyncPasswordDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { create, enter, change };

    explicit SyncPasswordDialog(Mode mode, QWidget* parent = nullptr);

    QString password() const;
    // Whether the entered text may be taken: not empty and, where it is
    // asked twice, the same both times.
    bool isAcceptable() const;

private:
    void check();

    Mode m_mode;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QLabel* m_mismatch;
    QPushButton* m_accept;
};
