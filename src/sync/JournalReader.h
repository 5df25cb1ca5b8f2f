#pragma once

#include "FolderHandle.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Reads the complete lines of a journal or snapshot from a byte offset on. A
// last line without its line feed is still being written (or synced) and is
// left for a later read. A line longer than the limit is passed over
// without being kept in memory, and the search for its end stops after a
// given number of bytes: a file of gigabytes without a line feed is never
// read through in one go. Reading such a line goes on later from where the
// search stopped (`skipping`).
class JournalReader {
public:
    struct Line {
        QByteArray bytes; // without the line feed; empty when too long
        qint64 start = 0;
        qint64 end = 0; // offset after the line feed, or where the search for it stopped
        bool tooLong = false;
        bool unfinished = false; // too long, and its line feed not found yet
        bool resumed = false;    // the rest of a line found too long before
    };

    // Reads the file `name` of `folder`; a link, device or pipe in its
    // place is refused without being opened. `skipping`: `offset` lies
    // inside a line found too long, reading goes on after its line feed.
    JournalReader(const FolderHandle& folder, const QString& name, qint64 offset, qint64 maxLineBytes,
                  bool skipping = false);

    // False when the file is missing, no plain file, or shorter than the
    // offset (it was replaced).
    bool isReadable() const { return m_readable; }
    // Whether something other than a plain file stands under the name.
    bool isForeign() const { return m_refusal == FolderHandle::Refusal::foreign; }
    // The next line; the end of a line too long is searched for over at
    // most `maxSkipBytes` bytes.
    std::optional<Line> next(qint64 maxSkipBytes);
    // The bytes read from the file since the last call.
    qint64 takeRead();
    // After next() gave nothing: whether the whole file was read (rather
    // than a last line being incomplete).
    bool isAtEnd() const { return m_readable && m_file.atEnd(); }
    // The file as opened (inode, size and time of its last change), to tell
    // whether it changed since.
    QString mark() const;

private:
    // Reads on to the next line feed; false when there is none within
    // `maxBytes` or before the end.
    bool skipLine(qint64 maxBytes);

    QFile m_file;
    QByteArray m_buffer;
    qint64 m_maxLineBytes;
    qint64 m_read = 0;
    bool m_skipping = false;
    bool m_readable = false;
    FolderHandle::Refusal m_refusal = FolderHandle::Refusal::none;
};
