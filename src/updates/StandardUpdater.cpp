#include "updates/StandardUpdater.h"

#include "updates/UpdateWindows.h"
#include "updates/Updater.h"

namespace StandardUpdater {

std::unique_ptr<UpdateFramework> create(UpdatePresentationDelegate& delegate)
{
    auto updater = std::make_unique<Updater>(UpdaterConfig::fromBuild(), std::make_unique<UpdateWindows>(), delegate);
    updater->start();
    return updater;
}

} // namespace StandardUpdater
