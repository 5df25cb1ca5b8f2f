#pragma once

#include "UpdaterConfig.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One GET request for the updater, over HTTPS only: plain addresses and
// redirects to them are refused, certificates are checked against the
// configured ones, the answer may not exceed a given size and a server that
// stops sending fails the transfer after the configured time-out. Errors are
// German sentences for the update windows.
class HttpsTransfer : public QObject {
    Q_OBJECT
public:
    enum class Outcome { running, succeeded, failed, cancelled };

    // The answer is collected in memory, or written to sink when one is given.
    HttpsTransfer(QNetworkAccessManager& network, const UpdaterConfig& config, const QUrl& url, qint64 maxBytes,
                  QIODevice* sink = nullptr, QObject* parent = nullptr);
    ~HttpsTransfer() override;

    void start();
    // Stops the transfer; finished() follows with the outcome cancelled.
    void cancel();

    Outcome outcome() const { return m_outcome; }
    QString error() const { return m_error; }
    // The answer when collected in memory.
    const QByteArray& data() const { return m_data; }

    static bool isSecure(const QUrl& url);
    static QString insecureAddressError(const QUrl& url);

signals:
    // total is -1 while the size is unknown.
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void take();
    void stop(Outcome outcome, const QString& error);
    void complete();
    QString replyError() const;

    QNetworkAccessManager& m_network;
    const UpdaterConfig& m_config;
    QUrl m_url;
    qint64 m_maxBytes;
    QIODevice* m_sink;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
    qint64 m_received = 0;
    Outcome m_outcome = Outcome::running;
    QString m_error;
};
