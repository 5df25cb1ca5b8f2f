#pragma once

#include "KeyVault.h"

// Secrets as files readable by the user alone (0600 in a 0700 folder), for
// sessions where no Secret Service answers.
class KeyFileVault : public KeyVault {
public:
    // `folder`: where the files go, created when missing.
    explicit KeyFileVault(const QString& folder);

    std::optional<QByteArray> load(const QString& name) override;
    bool store(const QString& name, const QByteArray& secret) override;
    QString placeOf(const QString& name) override;
    void remove(const QString& name);
    bool holds(const QString& name) const;

    static constexpr qint64 maxFileBytes = 4096;

private:
    QString pathOf(const QString& name) const;

    QString m_folder;
};
