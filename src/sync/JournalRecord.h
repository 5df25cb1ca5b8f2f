#pragma once

#include "RecordChange.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// One record of a journal or snapshot: a JSON object on a single line,
// which the folder holds only sealed (SealedLine).
//
// Every line: "v" (format version, 1), "entity" ("ClipItem" or "Pinboard"),
// "id", "modifiedAt" (milliseconds since 1970, UTC), "device" (the writing
// computer's device id), "seq" (its local sequence number). A deletion adds
// "deleted": true and nothing else. An upsert carries every stored property
// under its own name: for clips "createdAt", "kindRaw", "text", "rtfData",
// "imageData", "imageWidth", "imageHeight", "filePaths", "sourceBundleID",
// "sourceAppName", "contentHash", "pinboard" (the board's id or null), where
// "rtfData" and "imageData" name a blob (or are null); for boards "name",
// "colorHex", "createdAt". A clip whose text is too long for a line (see
// maxInlineTextBytes) is written in format 2: "text" is null and "textData"
// names a blob with the text in UTF-8; every other line stays in format 1,
// so that older versions read it. A clip with HTML adds "htmlData", naming
// its blob; older versions drop it, and a line without it has no HTML.
// Lines are read strictly: a field of the
// wrong type makes the whole line unusable; fields not named here are
// dropped.
class JournalRecord {
public:
    static constexpr int formatVersion = 2;
    static constexpr qint64 maxLineBytes = 8 * 1024 * 1024;
    static constexpr qint64 maxInlineTextBytes = 1024 * 1024;
    static constexpr qint64 maxAheadMs = 10 * 60 * 1000;

    enum class Problem { none, corrupt, newerFormat };

    // Names of the blobs a clip's line refers to; empty: none.
    struct Blobs {
        QString rtf;
        QString image;
        QString text;
        QString html;
    };

    // The line for a change made here, without a line feed.
    static QByteArray line(const LocalChange& change, const Blobs& blobs);

    // Reads a line (without its line feed) written by `device`.
    static JournalRecord parse(const QByteArray& line, const QString& device);

    Problem problem() const { return m_problem; }
    RecordType type() const { return m_type; }
    const QUuid& id() const { return m_id; }
    const RecordStamp& stamp() const { return m_stamp; }
    qint64 sequence() const { return m_sequence; }
    bool isDeletion() const { return m_deleted; }
    // Blob names; empty when the clip has no such bytes.
    Blobs blobs() const;

    // The change for the store, with the bytes of the blobs (the text's
    // bytes when the line names a text blob). Times further ahead of
    // `nowMs` than maxAheadMs (a forged line, a clock far off) become
    // `nowMs`, so that no record stays on top of the history or outlives
    // every retention. Times a little ahead are kept: a change stamped just
    // after the one it replaced must still win on every computer.
    RemoteChange change(const std::optional<QByteArray>& rtf, const std::optional<QByteArray>& image,
                        const std::optional<QByteArray>& text, const std::optional<QByteArray>& html,
                        qint64 nowMs) const;

private:
    bool read(const QJsonObject& object, const QString& device, qint64 version);

    Problem m_problem = Problem::corrupt;
    RecordType m_type = RecordType::clip;
    QUuid m_id;
    RecordStamp m_stamp;
    qint64 m_sequence = 0;
    bool m_deleted = false;
    QJsonObject m_fields;
};
