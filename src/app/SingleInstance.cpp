#include "SingleInstance.h"

#include "SystemLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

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

// A process that has ended but whose parent has not reaped it yet.
bool isZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (command) state ...": the command may hold spaces and brackets.
    const QByteArray line = stat.read(1024);
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "Z";
}

bool hasEnded(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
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

// The running Paxlet's answer to a request it has taken.
const QByteArray confirmation = QByteArrayLiteral("ok\n");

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
                if (m_quitting && m_quitting()) {
                    socket->disconnectFromServer();
                    return;
                }
                for (const RequestWord& entry : requestWords) {
                    if (line != entry.word)
                        continue;
                    socket->write(confirmation);
                    socket->flush();
                    emit requested(entry.request);
                }
            });
        }
    });
}

bool SingleInstance::claim(CommandLine::Request request)
{
    if (lock(0))
        return true;
    if (tell(request))
        return false;
    // The Paxlet holding the lock does not answer: it is quitting, or it was
    // killed and its process is not yet gone. Its lock is free once it ends.
    if (lock(lockWaitMs))
        return true;
    SystemLog::write(QStringLiteral("Paxlet: Ein anderes Paxlet hält die Datenbank, antwortet aber nicht."));
    return false;
}

bool SingleInstance::lock(int waitMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_lock.tryLock(0)) {
            // Qt makes the file as the umask allows; like every other file
            // of Paxlet's, it is the user's alone.
            QFile::setPermissions(m_lock.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            listen();
            return true;
        }
        qint64 pid = 0;
        QString host;
        QString application;
        const bool named = m_lock.getLockInfo(&pid, &host, &application);
        // A process that ended but was not yet reaped by its parent still
        // counts as running for the lock file; its lock is stale all the same.
        if (named && isZombie(pid) && m_lock.removeStaleLockFile())
            continue;
        // A lock file that cannot be written, or a stale one that cannot be
        // replaced (a full disk), says nothing about another Paxlet: this
        // one runs rather than leave unseen.
        if (m_lock.error() != QLockFile::LockFailedError || (named && hasEnded(pid))) {
            SystemLog::write(QStringLiteral("Paxlet: Sperrdatei nicht angelegt, ein zweiter Start wird nicht erkannt."));
            listen();
            return true;
        }
        if (waited.elapsed() >= waitMs)
            return false;
        // Serves this thread's events meanwhile.
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

void SingleInstance::listen()
{
    if (m_socketName.isEmpty())
        return;
    // A socket left by a process that died without cleaning up.
    QLocalServer::removeServer(m_socketName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_socketName);
}

void SingleInstance::stopAnswering()
{
    m_server.close();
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
    // Waits for the confirmation serving this thread's events, so that a
    // Paxlet in this very process can answer too.
    QByteArray answer;
    QEventLoop loop;
    QTimer::singleShot(confirmMs, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        answer += socket.read(64);
        if (answer.size() >= confirmation.size())
            loop.quit();
    });
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    loop.exec();
    socket.disconnectFromServer();
    return answer.startsWith(confirmation);
}
