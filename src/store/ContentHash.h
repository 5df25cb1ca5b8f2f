#pragma once

#include <QByteArray>
#include <QString>

namespace ContentHash {

// Lowercase hexadecimal SHA-256 over the UTF-8 bytes of the kind's raw value
// followed directly by the content bytes (no separator, no length prefix).
QString compute(const QString& kindRaw, const QByteArray& data);

} // namespace ContentHash
