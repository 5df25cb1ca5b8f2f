#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Lock and socket live in the user's runtime folder, named after the store
// folder so that two different stores may each have their own recorder.
QString runtimePath(const QString& storeFolder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::temp().filePath(QStringLiteral("paxlet-%1").arg(getuid()));
    QDir().mkpath(runtime);
    const QByteArray key = QCryptographicHash::hash(QDir(storeFolder).absolutePath().toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    return QDir(runtime).filePath(QStringLiteral("paxlet-") + QString::fromLatin1(key));
}

const QByteArray showRequest = QByteArrayLiteral("show\n");

} // namespace

SingleInstance::SingleInstance(const QString& storeFolder, QObject* parent)
    : QObject(parent)
    , m_name(runtimePath(storeFolder))
    , m_lock(m_name + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(showRequest))
                    emit showRequested();
            });
        }
    });
}

bool SingleInstance::claim()
{
    const QString socketName = m_name + QStringLiteral(".socket");
    if (m_lock.tryLock(0)) {
        // A socket left by a process that died without cleaning up.
        QLocalServer::removeServer(socketName);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(socketName);
        return true;
    }
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (socket.waitForConnected(1000)) {
        socket.write(showRequest);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}
