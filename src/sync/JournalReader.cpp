#include "JournalReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include <unistd.h>

namespace {

constexpr qint64 skipChunkBytes = 1024 * 1024;

} // namespace

JournalReader::JournalReader(const FolderHandle& folder, const QString& name, qint64 offset, qint64 maxLineBytes,
                             bool skipping)
    : m_maxLineBytes(maxLineBytes)
    , m_skipping(skipping)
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

std::optional<JournalReader::Line> JournalReader::next(qint64 maxSkipBytes)
{
    if (!m_readable)
        return std::nullopt;
    Line line;
    line.start = m_file.pos();
    if (!m_skipping) {
        // One buffer for every line of the file: a line costs what it holds,
        // not a buffer of the longest line each.
        if (m_buffer.isEmpty())
            m_buffer.resize(m_maxLineBytes + 2);
        const qint64 got = std::max<qint64>(m_file.readLine(m_buffer.data(), m_buffer.size()), 0);
        m_read += got;
        if (got > 0 && m_buffer[got - 1] == '\n') {
            line.bytes = QByteArray(m_buffer.constData(), got - 1);
            line.end = m_file.pos();
            return line;
        }
        if (got == 0 || m_file.atEnd()) {
            m_file.seek(line.start); // the rest of the line is still coming
            return std::nullopt;
        }
        line.tooLong = true; // a full chunk without its line feed
    } else {
        line.tooLong = true;
        line.resumed = true;
    }
    m_skipping = !skipLine(maxSkipBytes);
    line.unfinished = m_skipping;
    line.end = m_file.pos();
    if (line.resumed && line.end == line.start)
        return std::nullopt; // nothing new since the search stopped
    return line;
}

bool JournalReader::skipLine(qint64 maxBytes)
{
    QByteArray buffer(skipChunkBytes, Qt::Uninitialized);
    qint64 left = maxBytes;
    while (left > 0) {
        const qint64 got = m_file.read(buffer.data(), std::min(left, skipChunkBytes));
        if (got <= 0)
            return false;
        m_read += got;
        left -= got;
        if (const void* feed = std::memchr(buffer.constData(), '\n', size_t(got))) {
            const qint64 after = static_cast<const char*>(feed) - buffer.constData() + 1;
            m_file.seek(m_file.pos() - got + after);
            return true;
        }
    }
    return false;
}

qint64 JournalReader::takeRead()
{
    return std::exchange(m_read, 0);
}

QString JournalReader::mark() const
{
    return m_readable ? FolderHandle::markOf(m_file.handle()) : QString();
}
