#pragma once

#include "DesktopAppResolver.h"
#include "WindowApps.h"

#include <QTimer>

#include <memory>

class QSocketNotifier;
class X11ActiveWindow;
struct xcb_connection_t;

// The applications of X11 windows: the window manager's client list,
// matched against the installed desktop entries like the frontmost one.
// Picking a window grabs the pointer on a connection of its own, so Qt's
// event handling stays untouched and the grab ends with the pick.
class X11WindowApps : public QObject, public WindowApps {
    Q_OBJECT

public:
    static constexpr int pickTimeoutMs = 30000;

    X11WindowApps();
    ~X11WindowApps() override;

    QList<RunningApp> runningApplications() override;
    void pickWindow(Picked done) override;

private:
    void readEvents();
    void finishPick(const std::optional<RunningApp>& app);
    void endPick();

    std::unique_ptr<X11ActiveWindow> m_windows;
    DesktopAppResolver m_resolver;

    // While a pick runs.
    xcb_connection_t* m_pickConnection = nullptr;
    std::unique_ptr<X11ActiveWindow> m_pickWindows;
    std::unique_ptr<QSocketNotifier> m_pickEvents;
    QTimer m_pickTimeout;
    Picked m_done;
};
