#pragma once

#include <QDialog>

class QTextDocument;

// The About window's content: the icon, the name "Paxlet", "Version
// <short> (<build>)" and the centred credits in three runs: the description
// and the web site's host name (a link) in the label colour, then the update
// framework's credit in the secondary colour, all at the small font size.
// Builds updated by the system's package manager leave the credit out.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(bool updaterCredit, QWidget* parent = nullptr);

    const QTextDocument* credits() const { return m_credits; }

    // "Version 1.0.0 (1)".
    static QString versionText();
    // The update framework's version from the build settings, "2" when the
    // build gives none.
    static QString frameworkVersion();

private:
    void writeCredits(bool updaterCredit);

    QTextDocument* m_credits;
};
