#pragma once

#include "AppDelegate.h"
#include "BackendChoice.h"
#include "SettingsFile.h"
#include "StandardUpdater.h"

#include <memory>

// The application's objects as main builds them in an X11 session, over the
// user's settings file; launched() is false when the store could not be
// opened.
struct LaunchedApp {
    std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppDelegate delegate{*defaults, BackendChoice::create(BackendChoice::Session::x11), StandardUpdater::create};

    bool launched() { return delegate.applicationDidFinishLaunching(); }
};
