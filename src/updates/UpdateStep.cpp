#include "UpdateStep.h"

#include "HttpsTransfer.h"

void UpdateStep::cancel()
{
    if (m_transfer)
        m_transfer->cancel();
}

void UpdateStep::follow(HttpsTransfer* transfer, const std::function<void()>& arrived)
{
    if (m_transfer)
        m_transfer->deleteLater();
    m_transfer = transfer;
    connect(transfer, &HttpsTransfer::finished, this, arrived);
    transfer->start();
}

bool UpdateStep::transferSucceeded()
{
    switch (m_transfer->outcome()) {
    case HttpsTransfer::Outcome::succeeded:
        return true;
    case HttpsTransfer::Outcome::cancelled:
        m_cancelled = true;
        finish();
        return false;
    default:
        fail(m_transfer->error());
        return false;
    }
}

void UpdateStep::finish()
{
    QMetaObject::invokeMethod(this, &UpdateStep::finished, Qt::QueuedConnection);
}

void UpdateStep::fail(const QString& error)
{
    m_error = error;
    finish();
}
