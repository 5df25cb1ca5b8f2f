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

struct RequestWord {
    CommandLine::Request request;
    QByteArray word;
};

// One line per request on the socket.
const RequestWord requestWords[] = {
    {CommandLine::Request::panel, QByteArrayLiteral("show\n")},
    {CommandLine::Request::settings, QByteArrayLiteral("settings\n")},
    {CommandLine::Request::quit, QByteArrayLiteral("quit\n")},
};

QByteArray wordOf(CommandLine::Request request)
{
    for (const RequestWord& entry : requestWords) {
        if (entry.request == request)
            return entry.word;
    }
    return QByteArray();
}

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
                // A request is one short line; anything longer is not ours.
                const QByteArray line = socket->read(64);
                for (const RequestWord& entry : requestWords) {
                    if (line == entry.word)
                        emit requested(entry.request);
                }
            });
        }
    });
}

bool SingleInstance::claim(CommandLine::Request request)
{
    const QString socketName = m_name + QStringLiteral(".socket");
    if (m_lock.tryLock(0)) {
        // A socket left by a process that died without cleaning up.
        QLocalServer::removeServer(socketName);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(socketName);
        return true;
    }
    tell(request);
    return false;
}

bool SingleInstance::tell(CommandLine::Request request)
{
    QLocalSocket socket;
    socket.connectToServer(m_name + QStringLiteral(".socket"));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(wordOf(request));
    const bool written = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return written;
}
