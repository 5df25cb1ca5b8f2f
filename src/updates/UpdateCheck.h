#pragma once

#include "updates/UpdateOffer.h"
#include "updates/UpdaterConfig.h"

#include <QObject>
#include <QPointer>

#include <optional>

class HttpsTransfer;
class QNetworkAccessManager;

// One look at the feed: fetches and reads it, picks the newest release above
// the running build and fetches that release's notes.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(QNetworkAccessManager& network, const UpdaterConfig& config, QObject* parent = nullptr);

    void start();
    // Stops the check; finished() follows with wasCancelled() true.
    void cancel();

    bool wasCancelled() const { return m_cancelled; }
    // Why the check failed, a German sentence; empty when it succeeded.
    QString error() const { return m_error; }
    // The newer release, when there is one.
    const std::optional<UpdateOffer>& offer() const { return m_offer; }

signals:
    void finished();

private:
    void fetch(const QUrl& url, qint64 maxBytes, void (UpdateCheck::*arrived)());
    void feedArrived();
    void notesArrived();

    QNetworkAccessManager& m_network;
    const UpdaterConfig& m_config;
    QPointer<HttpsTransfer> m_transfer;
    bool m_cancelled = false;
    QString m_error;
    std::optional<UpdateOffer> m_offer;
};
