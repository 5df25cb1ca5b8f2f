#pragma once

#include "support/TestCertificate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

class QSslSocket;

// A small HTTPS server on 127.0.0.1 with a certificate of its own, for
// driving real update checks. It answers GET requests from a table of
// paths; unknown paths get 404.
class HttpsTestServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        // Extra header lines, e.g. "Location: ...".
        QList<QByteArray> headers;
        // Without a Content-Length the body ends when the connection closes.
        bool announceLength = true;
        // Never answers; for time-outs.
        bool silent = false;

        static Response ok(const QByteArray& body);
        static Response withStatus(int code, const QByteArray& body);
        static Response redirect(const QByteArray& location);
        // The body's end is only known when the connection closes.
        static Response unannounced(const QByteArray& body);
        static Response never();
    };

    HttpsTestServer();
    ~HttpsTestServer();

    void serve(const QString& path, const Response& response);
    QUrl url(const QString& path) const;
    // The system's trusted certificates plus this server's own; every other
    // check stays on.
    QSslConfiguration clientConfiguration() const;
    // The paths requested so far, in order.
    const QStringList& requests() const { return m_requests; }

private:
    void accept();
    void answer(QSslSocket* socket, const QByteArray& request);

    TestCertificate m_certificate;
    QSslServer m_server;
    QHash<QString, Response> m_responses;
    QStringList m_requests;
};
