#pragma once

#include "DesktopAppResolver.h"
#include "FrontmostAppLookup.h"
#include "X11ActiveWindow.h"

#include <memory>

// The frontmost application on X11: the window manager's active window,
// matched against the installed desktop entries. Uses Qt's own X connection;
// off X11 there is never a frontmost application.
class X11FrontmostAppLookup : public FrontmostAppLookup {
public:
    X11FrontmostAppLookup();

    std::optional<RunningApp> frontmostApplication() override;

private:
    std::unique_ptr<X11ActiveWindow> m_activeWindow;
    DesktopAppResolver m_resolver;
};
