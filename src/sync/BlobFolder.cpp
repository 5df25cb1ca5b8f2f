#include "BlobFolder.h"

#include "AtomicFile.h"
#include "StorageError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

BlobFolder::BlobFolder(const QString& path)
    : m_path(path)
{
}

bool BlobFolder::isBlobName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

QString BlobFolder::nameFor(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString BlobFolder::put(const QByteArray& bytes)
{
    const QString name = nameFor(bytes);
    const QString path = QDir(m_path).filePath(name);
    if (AtomicFile::isPlainFile(path) && QFileInfo(path).size() == bytes.size())
        return name;
    if (!QDir().mkpath(m_path))
        throw StorageError(QStringLiteral("Der Abgleichsordner ist nicht beschreibbar."));
    AtomicFile::write(path, bytes);
    return name;
}

std::optional<QByteArray> BlobFolder::get(const QString& name, Problem& problem) const
{
    problem = Problem::missing;
    if (!isBlobName(name))
        return std::nullopt;
    const QString path = QDir(m_path).filePath(name);
    if (!AtomicFile::isPlainFile(path))
        return std::nullopt;
    if (QFileInfo(path).size() > maxBlobBytes) {
        problem = Problem::tooLarge;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(maxBlobBytes + 1);
    if (bytes.size() > maxBlobBytes) {
        problem = Problem::tooLarge;
        return std::nullopt;
    }
    if (nameFor(bytes) != name) {
        problem = Problem::mismatch;
        return std::nullopt;
    }
    problem = Problem::none;
    return bytes;
}

void BlobFolder::keepOnly(const QSet<QString>& names)
{
    QDir dir(m_path);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool unused = isBlobName(entry) && !names.contains(entry);
        if (unused || entry.endsWith(QLatin1String(".paxlet-tmp")))
            dir.remove(entry);
    }
}
