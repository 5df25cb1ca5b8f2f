#pragma once

#include <QDateTime>

#include <functional>

// The current time as the clip library sees it. Tests replace it to put
// clips at exact ages.
namespace Clock {

QDateTime now();
// An empty function restores the system clock.
void setOverride(std::function<QDateTime()> clock);

} // namespace Clock
