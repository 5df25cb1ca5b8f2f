#pragma once

#include <QByteArray>
#include <QString>

class SyncKey;

// A journal or snapshot line as it stands in the sync folder: the record's
// line (JournalRecord) sealed with the sync key, in a JSON object of its
// own so that older versions see a newer format rather than damage:
//
//   {"v":3,"key":"<key id>","sealed":"<base64 of nonce and cipher text>"}
//
// The sealing binds the line to the writing device, the file and the byte
// offset the line starts at: a line moved within its file, into another
// file or generation, or into another device's folder no longer opens.
class SealedLine {
public:
    static constexpr int formatVersion = 3;

    enum class Problem {
        none,
        corrupt,     // not a line of any format
        forged,      // a sealed line that does not open: changed, moved or made up
        unsealed,    // a line of the plain format of older versions
        otherKey,    // sealed with another key (the password was changed)
        newerFormat, // written by a newer version
    };

    struct Opened {
        Problem problem = Problem::corrupt;
        QByteArray line; // the record's line when opened
    };

    // The longest line a record line of `plainBytes` bytes seals into,
    // without its line feed.
    static qint64 sealedBytes(qint64 plainBytes);

    // Ends with a line feed; `line` without one.
    static QByteArray seal(const SyncKey& key, const QString& device, const QString& file, qint64 offset,
                           const QByteArray& line);
    // `sealed` without its line feed.
    static Opened open(const SyncKey& key, const QString& device, const QString& file, qint64 offset,
                       const QByteArray& sealed);
};
