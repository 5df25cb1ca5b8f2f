#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The machinery that mirrors the clip store between the user's computers.
// It reports what it is doing through two signals and answers whether the
// account it mirrors through (on Linux: the sync folder) can be used.
class Mirror : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Answers, possibly later, whether the account is usable now. The answer
    // is always delivered on the main thread.
    virtual void checkAccount(std::function<void(bool available)> answer) = 0;

signals:
    // An export or import started (finished false) or ended.
    void mirroringEvent(bool finished, bool succeeded, const std::optional<QString>& error);
    // Records changed by an import; the changes are already in the store.
    void remoteChange();
    // The account may have become usable or unusable.
    void accountChanged();
};
