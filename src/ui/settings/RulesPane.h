#pragma once

#include "ExcludedApp.h"
#include "Pane.h"

#include <functional>

class AppSettings;
class QListWidget;
class QToolButton;
class WindowApps;

// The "Regeln" tab: leaving out content that password managers mark, and
// the list of applications whose copies are never recorded.
class RulesPane : public Pane {
    Q_OBJECT
public:
    RulesPane(AppSettings& settings, WindowApps& windows, UrlOpener& browser, QWidget* parent = nullptr);

    // Asks the user for applications to exclude, nothing when cancelled; the
    // chooser dialog unless replaced.
    std::function<QList<ExcludedApp>()> chooseApps;

    // The plus button: adds the chosen applications.
    void addApps();
    // The minus button: removes the selected application.
    void removeSelection();
    // The identifier of the selected row; empty without a selection.
    QString selection() const;

private:
    void showList();

    AppSettings& m_settings;
    QListWidget* m_list;
    QToolButton* m_remove;
};
