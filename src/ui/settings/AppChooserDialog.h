#pragma once

#include "ExcludedApp.h"

#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class WindowApps;
class QPushButton;

// Lets the user pick one or more of the installed applications (the desktop
// entries that are shown in menus) and the programs of open windows that
// have no entry (by window class), by name and icon; its confirm button
// reads "Ausschließen". "Fenster auswählen …" lets the user click a window
// instead, whose program is then the one chosen.
class AppChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit AppChooserDialog(WindowApps& windows, QWidget* parent = nullptr);

    // The chosen applications as identifier and name, in list order.
    QList<ExcludedApp> chosen() const;

    // Runs the dialog modally; nothing when the user cancels.
    static QList<ExcludedApp> choose(WindowApps& windows, QWidget* parent);

private:
    void addItem(const QString& id, const QString& name);
    void pickWindow();

    WindowApps& m_windows;
    QListWidget* m_list;
    QPushButton* m_confirm;
    QPushButton* m_pick = nullptr; // where the session lets the user pick a window
    QLabel* m_pickHint;
    std::optional<ExcludedApp> m_picked;
};
