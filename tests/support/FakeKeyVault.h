#pragma once

#include "KeyVault.h"

#include <QHash>

// Secrets in memory; `works` false makes every call fail.
class FakeKeyVault : public KeyVault {
public:
    std::optional<QByteArray> load(const QString& name) override
    {
        if (!works || !secrets.contains(name))
            return std::nullopt;
        return secrets.value(name);
    }

    bool store(const QString& name, const QByteArray& secret) override
    {
        if (works)
            secrets.insert(name, secret);
        return works;
    }

    QString placeOf(const QString&) override { return QStringLiteral("im Schlüsselbund"); }

    QHash<QString, QByteArray> secrets;
    bool works = true;
};
