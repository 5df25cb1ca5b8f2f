#include "ContentHash.h"

#include <QCryptographicHash>

namespace ContentHash {

QString compute(const QString& kindRaw, const QByteArray& data)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(kindRaw.toUtf8());
    sha.addData(data);
    return QString::fromLatin1(sha.result().toHex());
}

} // namespace ContentHash
