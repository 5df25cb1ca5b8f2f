#include "WaylandWindowApps.h"

#include <QTimer>

void WaylandWindowApps::pickWindow(Picked done)
{
    QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
}
