#include "SealedLine.h"

#include "SyncKey.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char prefix[] = "{\"v\":3,\"key\":\"";
constexpr char middle[] = "\",\"sealed\":\"";
constexpr char suffix[] = "\"}";
constexpr qsizetype keyIdBytes = 16;

QByteArray context(const QString& device, const QString& file, qint64 offset)
{
    return QByteArray("paxlet line 3") + '\0' + device.toLatin1() + '\0' + file.toLatin1() + '\0'
           + QByteArray::number(offset);
}

SealedLine::Problem problemOfOther(const QByteArray& line)
{
    // Not a sealed line: what the version number says it is.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    const QJsonValue version = document.object().value(QLatin1String("v"));
    if (error.error != QJsonParseError::NoError || !version.isDouble())
        return SealedLine::Problem::corrupt;
    if (version.toDouble() > SealedLine::formatVersion)
        return SealedLine::Problem::newerFormat;
    return version.toDouble() >= 1 && version.toDouble() < SealedLine::formatVersion ? SealedLine::Problem::unsealed
                                                                                    : SealedLine::Problem::corrupt;
}

} // namespace

qint64 SealedLine::sealedBytes(qint64 plainBytes)
{
    const qint64 sealed = SyncKey::sealedSize(plainBytes);
    return qsizetype(sizeof prefix + sizeof middle + sizeof suffix - 3) + keyIdBytes + (sealed + 2) / 3 * 4;
}

QByteArray SealedLine::seal(const SyncKey& key, const QString& device, const QString& file, qint64 offset,
                            const QByteArray& line)
{
    return prefix + key.id() + middle + key.seal(line, context(device, file, offset)).toBase64() + suffix + '\n';
}

SealedLine::Opened SealedLine::open(const SyncKey& key, const QString& device, const QString& file, qint64 offset,
                                    const QByteArray& sealed)
{
    Opened opened;
    const qsizetype headBytes = qsizetype(sizeof prefix - 1) + keyIdBytes + qsizetype(sizeof middle - 1);
    if (!sealed.startsWith(prefix) || !sealed.endsWith(suffix) || sealed.size() < headBytes + 2
        || QByteArrayView(sealed).sliced(sizeof prefix - 1 + keyIdBytes, sizeof middle - 1) != middle) {
        opened.problem = problemOfOther(sealed);
        return opened;
    }
    if (QByteArrayView(sealed).sliced(sizeof prefix - 1, keyIdBytes) != key.id()) {
        opened.problem = Problem::otherKey;
        return opened;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        sealed.sliced(headBytes, sealed.size() - headBytes - qsizetype(sizeof suffix - 1)),
        QByteArray::AbortOnBase64DecodingErrors);
    std::optional<QByteArray> line =
        decoded ? key.open(*decoded, context(device, file, offset)) : std::optional<QByteArray>();
    if (!line) {
        opened.problem = Problem::forged;
        return opened;
    }
    opened.problem = Problem::none;
    opened.line = std::move(*line);
    return opened;
}
