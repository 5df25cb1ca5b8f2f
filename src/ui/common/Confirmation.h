#pragma once

#include <QString>

class QWidget;

// A question before a destructive step: a warning with the step's button
// and "Abbrechen".
struct Confirmation {
    QString title;
    QString message;
    QString destructiveButton;

    // Shows the alert modally over `parent`; true only when the destructive
    // button was chosen (cancelling or closing the alert answers false).
    bool ask(QWidget* parent) const;

    // "Verlauf leeren?", asked by the settings and by the tray menu.
    static Confirmation clearHistory();
};
