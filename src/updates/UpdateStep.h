#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class HttpsTransfer;

// One piece of update work over the network, a check or a download: it
// starts, may be cancelled, and ends once with finished(), always from the
// event loop.
class UpdateStep : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    // Stops the work; finished() follows with wasCancelled() true.
    void cancel();

    bool wasCancelled() const { return m_cancelled; }
    // Why the work failed, a German sentence; empty when it succeeded.
    QString error() const { return m_error; }

signals:
    void finished();

protected:
    // Runs transfer as the step's current one, calling arrived when it ends.
    void follow(HttpsTransfer* transfer, const std::function<void()>& arrived);
    // Whether the current transfer succeeded; when not, the step ends with
    // its outcome.
    bool transferSucceeded();
    void finish();
    void fail(const QString& error);

    QPointer<HttpsTransfer> m_transfer;

private:
    bool m_cancelled = false;
    QString m_error;
};
