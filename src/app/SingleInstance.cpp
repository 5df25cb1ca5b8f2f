#include "SingleInstance.h"

#include "SystemLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The lock protects the store, so it lives in the store's own folder, which
// only the user can enter.
QString lockPath(const QString& storeFolder)
{
    QDir().mkpath(storeFolder);
    QFile::setPermissions(storeFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(storeFolder).filePath(QStringLiteral("Paxlet.lock"));
}

// A folder for the socket is used only when it is a real folder of this
// user that nobody else may enter or write.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The socket lives in the user's runtime folder, or else in a folder of the
// temporary folder made for this user alone; it is named after the store
// folder, so that two different stores may each have their own recorder.
// Empty when no private folder is available.
QString socketPath(const QString& storeFolder)
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !isPrivateFolder(runtime)) {
        runtime = QDir::temp().filePath(QStringLiteral("paxlet-%1").arg(::getuid()));
        ::mkdir(QFile::encodeName(runtime).constData(), 0700);
        if (!isPrivateFolder(runtime)) {
            SystemLog::write(QStringLiteral("Paxlet: Der Ordner „%1“ gehört nicht allein diesem Benutzer; "
                                            "ein zweiter Start kann das Panel nicht öffnen.")
                                 .arg(runtime));
            return QString();
        }
    }
    const QByteArray key = QCryptographicHash::hash(QDir(storeFolder).absolutePath().toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    return QDir(runtime).filePath(QStringLiteral("paxlet-%1.socket").arg(QString::fromLatin1(key)));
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
    , m_socketName(socketPath(storeFolder))
    , m_lock(lockPath(storeFolder))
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
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError && (tell(request) || holderRuns()))
            return false;
        // A lock file that cannot be written, or a stale one that cannot be
        // replaced (a full disk), says nothing about another Paxlet: this
        // one runs rather than leave unseen.
        SystemLog::write(QStringLiteral("Paxlet: Sperrdatei nicht angelegt, ein zweiter Start wird nicht erkannt."));
    }
    if (!m_socketName.isEmpty()) {
        // A socket left by a process that died without cleaning up.
        QLocalServer::removeServer(m_socketName);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(m_socketName);
    }
    return true;
}

bool SingleInstance::holderRuns() const
{
    qint64 pid = 0;
    return !m_lock.getLockInfo(&pid, nullptr, nullptr) || pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool SingleInstance::tell(CommandLine::Request request)
{
    if (m_socketName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(wordOf(request));
    const bool written = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return written;
}
