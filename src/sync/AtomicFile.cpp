#include "AtomicFile.h"

#include "StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace AtomicFile {

void write(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const QString temporary = target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".paxlet-tmp"));
    QFile file(temporary);
    const auto fail = [&] {
        file.close();
        QFile::remove(temporary);
        throw StorageError(QStringLiteral("Die Datei „%1“ im Abgleichsordner konnte nicht geschrieben werden.")
                              .arg(target.fileName()));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail();
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        fail();
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        fail();
}

bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace AtomicFile
