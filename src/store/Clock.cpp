#include "Clock.h"

namespace Clock {
namespace {
std::function<QDateTime()>& current()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime now()
{
    return current() ? current()() : QDateTime::currentDateTimeUtc();
}

void setOverride(std::function<QDateTime()> clock)
{
    current() = std::move(clock);
}

} // namespace Clock
