#include "JournalRecord.h"

#include "BlobFolder.h"
#include "DeviceFolder.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

enum class Field { integer, size, text, optionalText, optionalBlob, optionalId, textList };

struct FieldRule {
    const char* key;
    Field kind;
};

constexpr FieldRule clipFields[] = {
    {"createdAt", Field::integer},       {"kindRaw", Field::text},
    {"text", Field::optionalText},       {"rtfData", Field::optionalBlob},
    {"imageData", Field::optionalBlob},  {"imageWidth", Field::size},
    {"imageHeight", Field::size},        {"filePaths", Field::textList},
    {"sourceBundleID", Field::optionalText}, {"sourceAppName", Field::optionalText},
    {"contentHash", Field::text},        {"pinboard", Field::optionalId},
};

constexpr FieldRule boardFields[] = {
    {"name", Field::text},
    {"colorHex", Field::text},
    {"createdAt", Field::integer},
};

// Whole numbers that a JSON double holds exactly.
std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

std::optional<QUuid> uuid(const QJsonValue& value)
{
    const QUuid id = QUuid::fromString(value.toString());
    if (!value.isString() || id.isNull() || id.toString(QUuid::WithoutBraces) != value.toString())
        return std::nullopt;
    return id;
}

bool matches(const QJsonValue& value, Field kind)
{
    switch (kind) {
    case Field::integer:
        return integer(value).has_value();
    case Field::size: {
        const std::optional<qint64> number = integer(value);
        return number && *number >= 0 && *number <= std::numeric_limits<int>::max();
    }
    case Field::text:
        return value.isString();
    case Field::optionalText:
        return value.isNull() || value.isString();
    case Field::optionalBlob:
        return value.isNull() || BlobFolder::isBlobName(value.toString());
    case Field::optionalId:
        return value.isNull() || uuid(value).has_value();
    case Field::textList: {
        if (!value.isArray())
            return false;
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue& item) { return item.isString(); });
    }
    }
    return false;
}

QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue blobValue(const QString& name)
{
    return name.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(name);
}

std::optional<QString> optionalTextFrom(const QJsonValue& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

} // namespace

QByteArray JournalRecord::line(const LocalChange& change, const Blobs& blobs)
{
    QJsonObject object{
        {"v", blobs.text.isEmpty() ? 1 : 2},
        {"entity", change.type == RecordType::clip ? "ClipItem" : "Pinboard"},
        {"id", idText(change.id)},
        {"modifiedAt", double(change.stamp.modifiedAtMs)},
        {"device", change.stamp.device},
        {"seq", double(change.sequence)},
    };
    if (change.clip) {
        const ClipItem& clip = *change.clip;
        object.insert("createdAt", double(clip.createdAtMs()));
        object.insert("kindRaw", clip.kindRaw());
        object.insert("text", blobs.text.isEmpty() ? optionalText(clip.text()) : QJsonValue());
        if (!blobs.text.isEmpty())
            object.insert("textData", blobs.text);
        object.insert("rtfData", blobValue(blobs.rtf));
        if (!blobs.html.isEmpty())
            object.insert("htmlData", blobs.html);
        object.insert("imageData", blobValue(blobs.image));
        object.insert("imageWidth", clip.imageWidth());
        object.insert("imageHeight", clip.imageHeight());
        object.insert("filePaths", QJsonArray::fromStringList(clip.filePaths()));
        object.insert("sourceBundleID", optionalText(clip.sourceBundleID()));
        object.insert("sourceAppName", optionalText(clip.sourceAppName()));
        object.insert("contentHash", clip.contentHash());
        object.insert("pinboard", clip.pinboardId().isNull() ? QJsonValue() : QJsonValue(idText(clip.pinboardId())));
    } else if (change.board) {
        object.insert("name", change.board->name());
        object.insert("colorHex", change.board->colorHex());
        object.insert("createdAt", double(change.board->createdAt().toMSecsSinceEpoch()));
    } else {
        object.insert("deleted", true);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

JournalRecord JournalRecord::parse(const QByteArray& line, const QString& device)
{
    JournalRecord record;
    if (line.size() > maxLineBytes)
        return record;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return record;
    const QJsonObject object = document.object();
    const std::optional<qint64> version = integer(object.value("v"));
    if (version && *version > formatVersion) {
        record.m_problem = Problem::newerFormat;
        return record;
    }
    if (version && *version >= 1 && record.read(object, device, *version))
        record.m_problem = Problem::none;
    return record;
}

bool JournalRecord::read(const QJsonObject& object, const QString& device, qint64 version)
{
    const QString entity = object.value("entity").toString();
    if (entity != QLatin1String("ClipItem") && entity != QLatin1String("Pinboard"))
        return false;
    m_type = entity == QLatin1String("ClipItem") ? RecordType::clip : RecordType::pinboard;
    const std::optional<QUuid> id = uuid(object.value("id"));
    const std::optional<qint64> modifiedAt = integer(object.value("modifiedAt"));
    const std::optional<qint64> sequence = integer(object.value("seq"));
    const QJsonValue deleted = object.value("deleted");
    if (!id || !modifiedAt || !sequence || object.value("device").toString() != device
        || !DeviceFolder::isDeviceId(device) || !(deleted.isUndefined() || deleted.isBool()))
        return false;
    m_id = *id;
    m_stamp = {*modifiedAt, device};
    m_sequence = *sequence;
    m_deleted = deleted.toBool();
    if (m_deleted)
        return true;
    // Only the known fields are kept: whatever else a line carries is not
    // held in memory while the batch is read.
    const auto take = [&](const auto& rules) {
        for (const FieldRule& rule : rules) {
            const QJsonValue value = object.value(QLatin1String(rule.key));
            if (!matches(value, rule.kind))
                return false;
            m_fields.insert(QLatin1String(rule.key), value);
        }
        return true;
    };
    if (m_type == RecordType::pinboard)
        return take(boardFields);
    if (!take(clipFields))
        return false;
    const QJsonValue htmlData = object.value("htmlData");
    if (!htmlData.isUndefined() && !matches(htmlData, Field::optionalBlob))
        return false;
    m_fields.insert(QStringLiteral("htmlData"), htmlData.isUndefined() ? QJsonValue() : htmlData);
    if (version < 2)
        return true;
    const QJsonValue textData = object.value("textData");
    if (!textData.isUndefined() && !(matches(textData, Field::optionalBlob) && m_fields.value("text").isNull()))
        return false;
    m_fields.insert(QStringLiteral("textData"), textData.isUndefined() ? QJsonValue() : textData);
    return true;
}

JournalRecord::Blobs JournalRecord::blobs() const
{
    return {m_fields.value("rtfData").toString(), m_fields.value("imageData").toString(),
            m_fields.value("textData").toString(), m_fields.value("htmlData").toString()};
}

RemoteChange JournalRecord::change(const std::optional<QByteArray>& rtf, const std::optional<QByteArray>& image,
                                   const std::optional<QByteArray>& text, const std::optional<QByteArray>& html,
                                   qint64 nowMs) const
{
    const auto clamped = [nowMs](qint64 time) { return time > nowMs + maxAheadMs ? nowMs : time; };
    const auto timeFrom = [&](const QJsonValue& value) {
        return QDateTime::fromMSecsSinceEpoch(clamped(*integer(value)), Qt::UTC);
    };
    RemoteChange change{m_type, m_id, {clamped(m_stamp.modifiedAtMs), m_stamp.device}, nullptr, std::nullopt, nullptr};
    if (m_deleted)
        return change;
    const QJsonObject& f = m_fields;
    if (m_type == RecordType::pinboard) {
        change.board = std::make_shared<Pinboard>(m_id, timeFrom(f.value("createdAt")));
        change.board->setName(f.value("name").toString());
        change.board->setColorHex(f.value("colorHex").toString());
        return change;
    }
    auto clip = std::make_shared<ClipItem>(m_id, timeFrom(f.value("createdAt")));
    clip->setKindRaw(f.value("kindRaw").toString());
    clip->setText(text ? std::optional<QString>(QString::fromUtf8(*text)) : optionalTextFrom(f.value("text")));
    clip->setRtfData(rtf);
    clip->setHtmlData(html);
    clip->setImageData(image);
    clip->setImageWidth(int(*integer(f.value("imageWidth"))));
    clip->setImageHeight(int(*integer(f.value("imageHeight"))));
    QStringList paths;
    for (const QJsonValue& path : f.value("filePaths").toArray())
        paths.append(path.toString());
    clip->setFilePaths(paths);
    clip->setSourceBundleID(optionalTextFrom(f.value("sourceBundleID")));
    clip->setSourceAppName(optionalTextFrom(f.value("sourceAppName")));
    clip->setContentHash(f.value("contentHash").toString());
    change.clip = clip;
    if (!f.value("pinboard").isNull())
        change.pinboardId = uuid(f.value("pinboard"));
    return change;
}
