#include "Journal.h"

#include "AtomicFile.h"
#include "JournalReader.h"
#include "JournalRecord.h"
#include "StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

Journal::Journal(const DeviceFolder& folder)
    : m_folder(folder)
{
}

void Journal::open()
{
    m_generation = m_folder.generation();
    m_writtenSequence = 0;
    if (m_generation == 0)
        return;
    m_writtenSequence = std::max(highestSequence(m_folder.snapshotPath(m_generation)),
                                 highestSequence(m_folder.journalPath(m_generation)));
}

qint64 Journal::highestSequence(const QString& path) const
{
    qint64 highest = 0;
    JournalReader reader(path, 0, JournalRecord::maxLineBytes);
    while (const std::optional<JournalReader::Line> line = reader.next()) {
        const JournalRecord record = JournalRecord::parse(line->bytes, m_folder.deviceId());
        if (record.problem() == JournalRecord::Problem::none)
            highest = std::max(highest, record.sequence());
    }
    return highest;
}

bool Journal::isIntact() const
{
    return m_generation > 0 && AtomicFile::isPlainFile(m_folder.snapshotPath(m_generation));
}

qint64 Journal::journalBytes() const
{
    return QFileInfo(m_folder.journalPath(m_generation)).size();
}

void Journal::append(const QByteArray& lines)
{
    QByteArray contents;
    QFile current(m_folder.journalPath(m_generation));
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            throw StorageError(QStringLiteral("Das Journal im Abgleichsordner kann nicht gelesen werden."));
        contents = current.readAll();
        // An interrupted write by an older run leaves no partial line behind
        // the new ones.
        contents.truncate(contents.lastIndexOf('\n') + 1);
    }
    AtomicFile::write(m_folder.journalPath(m_generation), contents + lines);
}

void Journal::startGeneration(const QByteArray& snapshot, qint64 sequence)
{
    if (!QDir().mkpath(m_folder.path()))
        throw StorageError(QStringLiteral("Der Abgleichsordner ist nicht beschreibbar."));
    // Generation numbers never repeat, also after the folder was lost: an
    // importer that stopped inside an older generation cannot take the new
    // one for it.
    const int next = int(std::max<qint64>(m_generation + 1, sequence));
    AtomicFile::write(m_folder.snapshotPath(next), snapshot);
    m_generation = next;
    m_folder.removeGenerationsBefore(next);
}
