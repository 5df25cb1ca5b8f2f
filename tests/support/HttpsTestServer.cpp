#include "support/HttpsTestServer.h"

#include <QSslSocket>

#include <stdexcept>

HttpsTestServer::Response HttpsTestServer::Response::ok(const QByteArray& body)
{
    return withStatus(200, body);
}

HttpsTestServer::Response HttpsTestServer::Response::withStatus(int code, const QByteArray& body)
{
    Response response;
    response.status = code;
    response.body = body;
    return response;
}

HttpsTestServer::Response HttpsTestServer::Response::redirect(const QByteArray& location)
{
    Response response = withStatus(302, QByteArray());
    response.headers.append("Location: " + location);
    return response;
}

HttpsTestServer::Response HttpsTestServer::Response::unannounced(const QByteArray& body)
{
    Response response = ok(body);
    response.announceLength = false;
    return response;
}

HttpsTestServer::Response HttpsTestServer::Response::never()
{
    Response response;
    response.silent = true;
    return response;
}

HttpsTestServer::HttpsTestServer()
    : m_certificate(TestCertificate::generate())
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate.certificate);
    configuration.setPrivateKey(m_certificate.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] { accept(); });
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("test server cannot listen");
}

HttpsTestServer::~HttpsTestServer() = default;

void HttpsTestServer::serve(const QString& path, const Response& response)
{
    m_responses.insert(path, response);
}

QUrl HttpsTestServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

QSslConfiguration HttpsTestServer::clientConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate.certificate);
    return configuration;
}

void HttpsTestServer::accept()
{
    while (m_server.hasPendingConnections()) {
        auto* socket = static_cast<QSslSocket*>(m_server.nextPendingConnection());
        auto* request = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (request->contains("\r\n\r\n"))
                answer(socket, *request);
        });
    }
}

void HttpsTestServer::answer(QSslSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requests.append(path);
    const Response response = m_responses.value(path, Response::withStatus(404, "not found"));
    if (response.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\nConnection: close\r\n";
    for (const QByteArray& header : response.headers)
        head += header + "\r\n";
    if (response.announceLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    socket->write(head + "\r\n" + response.body);
    socket->disconnectFromHost();
}
