#include "DeviceHead.h"

#include "DeviceFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace {

constexpr qint64 maxPlainBytes = 256 + DeviceHead::maxSeen * 128;

// A whole number from 0 to `max` that a JSON double holds exactly.
std::optional<qint64> count(const QJsonValue& value, qint64 max)
{
    const double number = value.toDouble(-1);
    if (!value.isDouble() || std::trunc(number) != number || number < 0 || number > double(max))
        return std::nullopt;
    return qint64(number);
}

} // namespace

qint64 DeviceHead::maxFileBytes()
{
    return SealedLine::sealedBytes(maxPlainBytes) + 1;
}

bool DeviceHead::isBefore(const DeviceHead& other) const
{
    if (generation != other.generation)
        return generation < other.generation;
    return journalBytes < other.journalBytes;
}

QString DeviceHead::text() const
{
    return QStringLiteral("%1:%2:%3").arg(generation).arg(snapshotBytes).arg(journalBytes);
}

DeviceHead DeviceHead::fromText(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return {};
    bool ok[3] = {};
    const DeviceHead head{parts[0].toInt(&ok[0]), parts[1].toLongLong(&ok[1]), parts[2].toLongLong(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || head.generation < 0 || head.generation > DeviceFolder::maxGeneration
        || head.snapshotBytes < 0 || head.journalBytes < 0)
        return {};
    return head;
}

QByteArray DeviceHead::sealed(const SyncKey& key, const QString& device, const Seen& seen) const
{
    QJsonObject others;
    for (auto it = seen.cbegin(); it != seen.cend() && others.size() < maxSeen; ++it) {
        if (it.key() != device && it->generation > 0)
            others.insert(it.key(), it->text());
    }
    const QJsonObject object{
        {"v", 1},
        {"generation", generation},
        {"snapshotBytes", double(snapshotBytes)},
        {"journalBytes", double(journalBytes)},
        {"seen", others},
    };
    return SealedLine::seal(key, device, QLatin1String(fileName), 0,
                            QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<DeviceHead> DeviceHead::read(const FolderHandle& folder, const SyncKey& key, const QString& device,
                                           SealedLine::Problem* problem, Seen* seen)
{
    *problem = SealedLine::Problem::none;
    FolderHandle::Refusal refusal = FolderHandle::Refusal::none;
    const std::optional<QByteArray> bytes =
        folder.read(QLatin1String(fileName), maxFileBytes(), &refusal);
    if (refusal == FolderHandle::Refusal::missing)
        return std::nullopt;
    if (!bytes || !bytes->endsWith('\n')) {
        *problem = SealedLine::Problem::corrupt;
        return std::nullopt;
    }
    const SealedLine::Opened opened = SealedLine::open(key, device, QLatin1String(fileName), 0, bytes->chopped(1));
    *problem = opened.problem;
    if (opened.problem != SealedLine::Problem::none)
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(opened.line).object();
    const std::optional<qint64> version = count(object.value("v"), DeviceFolder::maxGeneration);
    if (version && *version > 1) {
        *problem = SealedLine::Problem::newerFormat;
        return std::nullopt;
    }
    const std::optional<qint64> generation = count(object.value("generation"), DeviceFolder::maxGeneration);
    const std::optional<qint64> snapshotBytes = count(object.value("snapshotBytes"), qint64(1) << 52);
    const std::optional<qint64> journalBytes = count(object.value("journalBytes"), qint64(1) << 52);
    if (version != 1 || !generation || *generation < 1 || !snapshotBytes || !journalBytes) {
        *problem = SealedLine::Problem::corrupt;
        return std::nullopt;
    }
    const QJsonObject others = object.value("seen").toObject();
    for (auto it = others.constBegin(); seen && it != others.constEnd() && seen->size() < maxSeen; ++it) {
        const DeviceHead other = fromText(it.value().toString());
        if (other.generation > 0 && it.key() != device && DeviceFolder::isDeviceId(it.key()))
            seen->insert(it.key(), other);
    }
    return DeviceHead{int(*generation), *snapshotBytes, *journalBytes};
}
