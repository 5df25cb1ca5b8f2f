#pragma once

#include "UpdateFramework.h"

#include <memory>

class UpdatePresentationDelegate;
class UpdaterSettings;

// The update framework of this build: feed and key from the build settings,
// the German update windows, started at once.
namespace StandardUpdater {

// Keeps its settings in `settings`, which must outlive it.
std::unique_ptr<UpdateFramework> create(UpdatePresentationDelegate& delegate, UpdaterSettings& settings);

} // namespace StandardUpdater
