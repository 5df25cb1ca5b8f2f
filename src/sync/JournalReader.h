#pragma once

#include "FolderHandle.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Reads the complete lines of a journal or snapshot from a byte offset on. A
// last line without its line feed is still being written (or synced) and is
// left for a later read. A line longer than the limit is passed over
// without being kept in memory.
class JournalReader {
public:
    struct Line {
        QByteArray bytes; // without the line feed; empty when too long
        qint64 start = 0;
        qint64 end = 0; // offset after the line feed
        bool tooLong = false;
    };

    // Reads the file `name` of `folder`; a link, device or pipe in its
    // place is refused without being opened.
    JournalReader(const FolderHandle& folder, const QString& name, qint64 offset, qint64 maxLineBytes);

    // False when the file is missing, no plain file, or shorter than the
    // offset (it was replaced).
    bool isReadable() const { return m_readable; }
    // Whether something other than a plain file stands under the name.
    bool isForeign() const { return m_refusal == FolderHandle::Refusal::foreign; }
    std::optional<Line> next();
    // After next() gave nothing: whether the whole file was read (rather
    // than a last line being incomplete).
    bool isAtEnd() const { return m_readable && m_file.atEnd(); }

private:
    QFile m_file;
    qint64 m_maxLineBytes;
    bool m_readable = false;
    FolderHandle::Refusal m_refusal = FolderHandle::Refusal::none;
};
