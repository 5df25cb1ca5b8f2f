#include "HttpsTransfer.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int maximumRedirects = 5;
constexpr qint64 readBufferBytes = 256 * 1024;

QString tooLarge()
{
    return HttpsTransfer::tr("Die Antwort des Update-Servers ist größer als erwartet.");
}
} // namespace

HttpsTransfer::HttpsTransfer(QNetworkAccessManager& network, const UpdaterConfig& config, const QUrl& url,
                             qint64 maxBytes, QIODevice* sink, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_config(config)
    , m_url(url)
    , m_maxBytes(maxBytes)
    , m_sink(sink)
{
}

HttpsTransfer::~HttpsTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool HttpsTransfer::isSecure(const QUrl& url)
{
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

QString HttpsTransfer::insecureAddressError(const QUrl& url)
{
    return tr("Unsichere Adresse abgelehnt: Updates werden nur über HTTPS geladen (%1).")
        .arg(url.toDisplayString(QUrl::RemoveUserInfo));
}

void HttpsTransfer::start()
{
    if (!isSecure(m_url)) {
        // Reported from the event loop like every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { stop(Outcome::failed, insecureAddressError(m_url)); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_url);
    if (m_config.ssl)
        request.setSslConfiguration(*m_config.ssl);
    request.setTransferTimeout(m_config.transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (isSecure(target))
            emit m_reply->redirectAllowed();
        else
            stop(Outcome::failed, insecureAddressError(target));
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > m_maxBytes)
            stop(Outcome::failed, tooLarge());
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpsTransfer::take);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64 total) { emit progress(m_received, total); });
    connect(m_reply, &QNetworkReply::finished, this, &HttpsTransfer::complete);
}

void HttpsTransfer::cancel()
{
    stop(Outcome::cancelled, QString());
}

void HttpsTransfer::take()
{
    if (m_outcome != Outcome::running)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (m_received + chunk.size() > m_maxBytes) {
        stop(Outcome::failed, tooLarge());
        return;
    }
    m_received += chunk.size();
    if (!m_sink) {
        m_data += chunk;
    } else if (m_sink->write(chunk) != chunk.size()) {
        stop(Outcome::failed, tr("Die geladenen Daten konnten nicht gespeichert werden."));
    }
}

void HttpsTransfer::stop(Outcome outcome, const QString& error)
{
    if (m_outcome != Outcome::running)
        return;
    m_outcome = outcome;
    m_error = error;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    emit finished();
}

void HttpsTransfer::complete()
{
    take();
    if (m_outcome != Outcome::running)
        return;
    const QString error = replyError();
    if (error.isEmpty()) {
        m_outcome = Outcome::succeeded;
        m_reply->deleteLater();
        emit finished();
    } else {
        stop(Outcome::failed, error);
    }
}

QString HttpsTransfer::replyError() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        if (status == 200)
            return QString();
        break;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        // Raised by the transfer time-out; our own stops never get here.
        return tr("Der Update-Server antwortet nicht.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("Die sichere Verbindung zum Update-Server konnte nicht hergestellt werden.");
    case QNetworkReply::TooManyRedirectsError:
        return tr("Der Update-Server leitet zu oft weiter.");
    default:
        if (status == 0)
            return tr("Der Update-Server ist nicht erreichbar (%1).")
                .arg(m_reply->errorString());
        break;
    }
    return tr("Der Update-Server meldet den Fehler %1.").arg(status);
}
