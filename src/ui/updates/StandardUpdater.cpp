#include "StandardUpdater.h"

#include "UpdateWindows.h"
#include "Updater.h"

namespace StandardUpdater {

std::unique_ptr<UpdateFramework> create(UpdatePresentationDelegate& delegate, UpdaterSettings& settings)
{
    auto updater =
        std::make_unique<Updater>(UpdaterConfig::fromBuild(), std::make_unique<UpdateWindows>(), delegate, settings);
    updater->start();
    return updater;
}

} // namespace StandardUpdater
