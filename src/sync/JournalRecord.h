#pragma once

#include "RecordChange.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// One line of a journal or snapshot: a JSON object on a single line.
//
// Every line: "v" (format version, 1), "entity" ("ClipItem" or "Pinboard"),
// "id", "modifiedAt" (milliseconds since 1970, UTC), "device" (the writing
// computer's device id), "seq" (its local sequence number). A deletion adds
// "deleted": true and nothing else. An upsert carries every stored property
// under its own name: for clips "createdAt", "kindRaw", "text", "rtfData",
// "imageData", "imageWidth", "imageHeight", "filePaths", "sourceBundleID",
// "sourceAppName", "contentHash", "pinboard" (the board's id or null), where
// "rtfData" and "imageData" name a blob (or are null); for boards "name",
// "colorHex", "createdAt". Lines are read strictly: a field of the wrong type
// makes the whole line unusable.
class JournalRecord {
public:
    static constexpr int formatVersion = 1;
    static constexpr qint64 maxLineBytes = 8 * 1024 * 1024;

    enum class Problem { none, corrupt, newerFormat };

    // The line for a change made here, with the names of its blobs; ends
    // with a line feed.
    static QByteArray line(const LocalChange& change, const QString& rtfBlob, const QString& imageBlob);

    // Reads a line (without its line feed) written by `device`.
    static JournalRecord parse(const QByteArray& line, const QString& device);

    Problem problem() const { return m_problem; }
    RecordType type() const { return m_type; }
    const QUuid& id() const { return m_id; }
    const RecordStamp& stamp() const { return m_stamp; }
    qint64 sequence() const { return m_sequence; }
    bool isDeletion() const { return m_deleted; }
    // Blob names; empty when the clip has no such bytes.
    QString rtfBlob() const;
    QString imageBlob() const;

    // The change for the store, with the bytes of the blobs.
    RemoteChange change(const std::optional<QByteArray>& rtf, const std::optional<QByteArray>& image) const;

private:
    bool read(const QJsonObject& object, const QString& device);
    bool fieldsValid() const;

    Problem m_problem = Problem::corrupt;
    RecordType m_type = RecordType::clip;
    QUuid m_id;
    RecordStamp m_stamp;
    qint64 m_sequence = 0;
    bool m_deleted = false;
    QJsonObject m_fields;
};
