#include "ExcludedApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString bundleIDKey = QStringLiteral("bundleID");
const QString nameKey = QStringLiteral("name");
} // namespace

QByteArray ExcludedApp::listToJson(const QList<ExcludedApp>& apps)
{
    QJsonArray array;
    for (const ExcludedApp& app : apps)
        array.append(QJsonObject{{bundleIDKey, app.bundleID}, {nameKey, app.name}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<ExcludedApp>> ExcludedApp::listFromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<ExcludedApp> apps;
    for (const QJsonValue& value : document.array()) {
        const QJsonValue bundleID = value.toObject().value(bundleIDKey);
        const QJsonValue name = value.toObject().value(nameKey);
        if (!value.isObject() || !bundleID.isString() || !name.isString())
            return std::nullopt;
        apps.append({bundleID.toString(), name.toString()});
    }
    return apps;
}
