#pragma once

#include "Pane.h"

class AppSettings;
class PasteService;
class QPushButton;
class QTimer;
class StatusRow;

// The "Einfügen" tab: pasting directly and as plain text, and whether
// synthesised keystrokes reach other applications, re-checked on every tick
// of the window's refresh timer; where the user refused the desktop's
// question, "Erneut fragen" asks it again.
class PastePane : public Pane {
    Q_OBJECT
public:
    // `paste` answers the check and opens the page about the permission.
    PastePane(AppSettings& settings, PasteService& paste, const QTimer& refresh, UrlOpener& browser,
              QWidget* parent = nullptr);

    bool isTrusted() const { return m_trusted; }

private:
    void setTrusted(bool trusted);

    PasteService& m_paste;
    bool m_trusted = false;
    StatusRow* m_status;
    QString m_generalExplanation;
    Hint* m_explanation;
    QPushButton* m_grant;
    QPushButton* m_askAgain;
    QWidget* m_buttons; // the row of both
};
