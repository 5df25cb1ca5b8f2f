#pragma once

#include "updates/UpdateFramework.h"

#include <memory>

class UpdatePresentationDelegate;

// The update framework of this build: feed and key from the build settings,
// the German update windows, started at once.
namespace StandardUpdater {

// Suits UpdateController::setFrameworkFactory.
std::unique_ptr<UpdateFramework> create(UpdatePresentationDelegate& delegate);

} // namespace StandardUpdater
