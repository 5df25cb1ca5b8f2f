#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An application whose copies are never recorded. Only bundleID (the
// desktop-file ID) is matched; name is the name recorded when it was added.
struct ExcludedApp {
    QString bundleID;
    QString name;

    bool operator==(const ExcludedApp&) const = default;

    // A compact JSON array of {"bundleID": …, "name": …} objects in list order.
    static QByteArray listToJson(const QList<ExcludedApp>& apps);
    // None unless the text is such an array and every object has both keys
    // as strings.
    static std::optional<QList<ExcludedApp>> listFromJson(const QByteArray& json);
};
