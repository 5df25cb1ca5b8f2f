#include "JournalReader.h"

#include <limits>

#include <unistd.h>

JournalReader::JournalReader(const FolderHandle& folder, const QString& name, qint64 offset, qint64 maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
    const int fd = folder.openFile(name, std::numeric_limits<qint64>::max(), &m_refusal);
    if (fd < 0)
        return;
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    m_readable = m_file.size() >= offset && m_file.seek(offset);
}

std::optional<JournalReader::Line> JournalReader::next()
{
    if (!m_readable)
        return std::nullopt;
    Line line;
    line.start = m_file.pos();
    for (;;) {
        QByteArray chunk = m_file.readLine(m_maxLineBytes + 2);
        if (chunk.isEmpty() || !chunk.endsWith('\n')) {
            if (chunk.isEmpty() || m_file.atEnd()) {
                m_file.seek(line.start);
                return std::nullopt;
            }
            line.tooLong = true; // a full chunk without its line feed
            line.bytes.clear();
            continue;
        }
        chunk.chop(1);
        if (!line.tooLong)
            line.bytes = std::move(chunk);
        line.end = m_file.pos();
        return line;
    }
}
