#include "KeyFileVault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

KeyFileVault::KeyFileVault(const QString& folder)
    : m_folder(folder)
{
}

QString KeyFileVault::pathOf(const QString& name) const
{
    return QDir(m_folder).filePath(name + QStringLiteral(".key"));
}

QString KeyFileVault::placeOf(const QString& name)
{
    QString path = pathOf(name);
    if (const QString home = QDir::homePath(); path.startsWith(home + u'/'))
        path = u'~' + path.mid(home.size());
    return QStringLiteral("in der Datei „%1“, lesbar nur für dich; wer diese Datei hat (auch aus einer Sicherung), "
                          "kann den Sync-Ordner lesen")
        .arg(path);
}

bool KeyFileVault::holds(const QString& name) const
{
    return QFileInfo::exists(pathOf(name));
}

std::optional<QByteArray> KeyFileVault::load(const QString& name)
{
    const int fd = ::open(QFile::encodeName(pathOf(name)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    QByteArray text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() && info.st_size <= maxFileBytes) {
        text.resize(qsizetype(info.st_size));
        if (::read(fd, text.data(), size_t(text.size())) != info.st_size)
            text.clear();
    }
    ::close(fd);
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    text.fill('\0');
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return *decoded;
}

bool KeyFileVault::store(const QString& name, const QByteArray& secret)
{
    if (!QDir().mkpath(m_folder) || ::chmod(QFile::encodeName(m_folder).constData(), 0700) != 0)
        return false;
    const QByteArray target = QFile::encodeName(pathOf(name));
    const QByteArray temporary = target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    QByteArray text = secret.toBase64() + '\n';
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    text.fill('\0');
    ::close(fd);
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

void KeyFileVault::remove(const QString& name)
{
    ::unlink(QFile::encodeName(pathOf(name)).constData());
}
