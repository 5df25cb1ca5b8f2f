#include "DataPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace DataPaths {

QString storeFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Paxlet"));
}

QString configFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Paxlet"));
}

} // namespace DataPaths
