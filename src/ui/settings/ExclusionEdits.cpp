#include "ExclusionEdits.h"

#include <algorithm>

namespace {

bool contains(const QList<ExcludedApp>& list, const QString& bundleID)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const ExcludedApp& app) { return app.bundleID == bundleID; });
}

} // namespace

QList<ExcludedApp> ExclusionEdits::withAdded(QList<ExcludedApp> list, const QList<ExcludedApp>& chosen)
{
    for (const ExcludedApp& app : chosen) {
        if (app.bundleID.isEmpty() || contains(list, app.bundleID))
            continue;
        list.append({app.bundleID, QString(app.name).remove(QStringLiteral(".app"))});
    }
    return list;
}

QList<ExcludedApp> ExclusionEdits::without(QList<ExcludedApp> list, const QString& bundleID)
{
    list.removeIf([&](const ExcludedApp& app) { return app.bundleID == bundleID; });
    return list;
}
