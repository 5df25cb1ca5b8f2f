#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the sync password: twice where it is set (the first computer,
// or a new password), once where it must match what another computer set.
// Says what the password is for, that every computer needs the same one and
// that nobody can recover it; a new password that is easy to guess is
// refused with the reason.
class SyncPasswordDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { create, enter, change };

    explicit SyncPasswordDialog(Mode mode, QWidget* parent = nullptr);

    QString password() const;
    // Why a new password is refused (German); nothing while it is
    // acceptable or where the password of another computer is entered.
    std::optional<QString> weakness() const;
    // Whether the entered text may be taken: not empty, strong enough where
    // it is new and, where it is asked twice, the same both times.
    bool isAcceptable() const;

private:
    void check();

    Mode m_mode;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QLabel* m_mismatch;
    QLabel* m_weakness;
    QPushButton* m_accept;
};
