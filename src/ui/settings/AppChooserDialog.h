#pragma once

#include "ExcludedApp.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// Lets the user pick one or more of the installed applications (the desktop
// entries that are shown in menus), by name and icon; its confirm button
// reads "Ausschließen".
class AppChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit AppChooserDialog(QWidget* parent = nullptr);

    // The chosen applications as identifier and name, in list order.
    QList<ExcludedApp> chosen() const;

    // Runs the dialog modally; nothing when the user cancels.
    static QList<ExcludedApp> choose(QWidget* parent);

private:
    QListWidget* m_list;
    QPushButton* m_confirm;
};
