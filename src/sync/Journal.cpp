#include "Journal.h"

#include "DeviceFolder.h"
#include "DeviceHead.h"
#include "JournalReader.h"
#include "JournalRecord.h"
#include "SealedLine.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// At most this much of a file is looked through for lines of another writer.
constexpr qint64 maxExaminedBytes = 16 * 1024 * 1024;

} // namespace

Journal::Journal(const QString& deviceId, const QString& written, const SyncKey& key)
    : m_deviceId(deviceId)
    , m_key(key)
{
    // "<generation>;<sequence>;<name>:<inode>:<size>:<time>;…"
    const QStringList parts = written.split(u';', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    m_lastGeneration = std::clamp(parts.first().toInt(), 0, DeviceFolder::maxGeneration);
    for (const QString& part : parts.mid(1)) {
        const QStringList fields = part.split(u':');
        if (fields.size() == 4)
            m_marks.insert(fields[0], {fields[1].toULongLong(), fields[2].toLongLong(), fields[3].toLongLong()});
        else if (fields.size() == 1)
            m_writtenSequence = fields[0].toLongLong();
    }
}

QString Journal::written(qint64 sequence) const
{
    QStringList parts{QString::number(std::max(m_generation, m_lastGeneration)), QString::number(sequence)};
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        parts.append(QStringLiteral("%1:%2:%3:%4").arg(it.key()).arg(it->inode).arg(it->size).arg(it->modifiedNs));
    return parts.join(u';');
}

std::optional<Journal::Mark> Journal::markOf(const FolderHandle& folder, const QString& name)
{
    struct stat info {};
    if (::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return Mark{quint64(info.st_ino), qint64(info.st_size),
                qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec)};
}

Journal::Check Journal::check(const FolderHandle& folder, qint64 localSequence, const StampLookup& stampOf)
{
    Check check;
    m_foundGeneration = 0;
    bool snapshotFound = false;
    bool allAsWritten = true;
    int asWrittenCount = 0;
    for (const QString& name : folder.names(DeviceFolder::mayBeGenerationFile, DeviceFolder::maxEntries)) {
        const std::optional<DeviceFolder::GenerationFile> file = DeviceFolder::generationFile(name);
        if (!file)
            continue;
        qint64 size = 0;
        const FolderHandle::Entry entry = folder.entry(name, &size);
        if (entry != FolderHandle::Entry::file || size > maxFileBytes) {
            check.refused = true; // removed when the generation is written anew
            continue;
        }
        m_foundGeneration = std::max(m_foundGeneration, file->generation);
        const auto mark = m_marks.constFind(name);
        const bool asWritten = mark != m_marks.cend() && markOf(folder, name) == *mark;
        if (asWritten && file->snapshot && file->generation == m_generation)
            snapshotFound = true;
        if (asWritten) {
            ++asWrittenCount;
            continue;
        }
        allAsWritten = false;
        if (hasForeignLines(folder, name, file->generation, localSequence, stampOf))
            check.otherWriter = true;
    }
    // The head too must be as written; a generation written before heads
    // were kept has none and is written anew with one.
    const QString headName = QLatin1String(DeviceHead::fileName);
    const auto headMark = m_marks.constFind(headName);
    const bool headAsWritten = headMark != m_marks.cend() && markOf(folder, headName) == *headMark;
    if (const FolderHandle::Entry head = folder.entry(headName);
        head != FolderHandle::Entry::none && head != FolderHandle::Entry::file)
        check.refused = true;
    SealedLine::Problem headProblem = SealedLine::Problem::none;
    if (const std::optional<DeviceHead> head = DeviceHead::read(folder, m_key, m_deviceId, &headProblem))
        m_headGeneration = head->generation;
    // A file that is not as written (lines added or taken away) or gone is
    // not mended in place: a new generation makes the other computers read
    // everything again from its start.
    const bool asLeft = allAsWritten && headAsWritten && asWrittenCount + 1 == m_marks.size() && !check.refused
                        && !check.otherWriter;
    if (m_generation == 0 && asLeft && m_lastGeneration > 0 && m_foundGeneration == m_lastGeneration)
        snapshotFound = adopt(folder);
    const bool behindOthers = DeviceHead{m_generation, m_snapshotBytes, m_journal.size()}.isBefore(m_ownEnd);
    check.intact = m_generation > 0 && snapshotFound && asLeft && !behindOthers;
    return check;
}

// The files of the last run are as it left them: this run goes on with
// them instead of writing everything anew.
bool Journal::adopt(const FolderHandle& folder)
{
    const QString snapshotName = DeviceFolder::snapshotName(m_lastGeneration);
    const QString journalName = DeviceFolder::journalName(m_lastGeneration);
    if (!m_marks.contains(snapshotName))
        return false;
    QByteArray files[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = i == 0 ? snapshotName : journalName;
        if (!m_marks.contains(name))
            continue;
        FolderHandle::Refusal refusal = FolderHandle::Refusal::none;
        const std::optional<QByteArray> bytes = folder.read(name, m_marks.value(name).size, &refusal);
        if (!bytes || bytes->size() != m_marks.value(name).size)
            return false;
        files[i] = *bytes;
    }
    m_generation = m_lastGeneration;
    m_snapshotBytes = files[0].size();
    m_journal = files[1];
    return true;
}

// Lines of this device that this computer did not write: a copy of its
// store (or of the whole home folder) runs on another computer.
bool Journal::hasForeignLines(const FolderHandle& folder, const QString& name, int generation,
                              qint64 localSequence, const StampLookup& stampOf) const
{
    const bool known = !m_marks.isEmpty();
    if (known && m_generation == 0 && generation < m_lastGeneration)
        return false; // left from an earlier run of this computer
    JournalReader reader(folder, name, 0, SealedLine::sealedBytes(JournalRecord::maxLineBytes));
    while (const std::optional<JournalReader::Line> line = reader.next(maxExaminedBytes)) {
        if (line->end > maxExaminedBytes)
            break;
        // Lines that do not open (made up, or sealed with an earlier key)
        // were written by no computer that holds the key.
        const SealedLine::Opened opened = SealedLine::open(m_key, m_deviceId, name, line->start, line->bytes);
        if (opened.problem != SealedLine::Problem::none)
            continue;
        const JournalRecord record = JournalRecord::parse(opened.line, m_deviceId);
        if (record.problem() != JournalRecord::Problem::none)
            continue;
        if (record.sequence() > localSequence)
            return true;
        const std::optional<RecordStamp> held = stampOf(record.id());
        if (!held || record.stamp().isNewerThan(*held))
            return true;
    }
    return false;
}

int Journal::nextGeneration() const
{
    // The own head counts too, and what the others have seen: a store put
    // back from a backup remembers an older generation than they have read
    // already.
    int last = std::max({m_generation, m_lastGeneration, m_headGeneration, m_ownEnd.generation});
    if (m_marks.isEmpty())
        last = std::max(last, m_foundGeneration); // written before the marks were kept
    return last >= DeviceFolder::maxGeneration ? 1 : last + 1;
}

void Journal::setSeen(const DeviceHead::Seen& others, const DeviceHead& ownEnd)
{
    m_seen = others;
    m_ownEnd = ownEnd;
}

void Journal::remember(const FolderHandle& folder, const QString& name)
{
    if (const std::optional<Mark> mark = markOf(folder, name))
        m_marks.insert(name, *mark);
}

QByteArray Journal::seal(const QString& name, qint64 offset, const QList<QByteArray>& lines) const
{
    QByteArray sealed;
    for (const QByteArray& line : lines) {
        const qint64 at = offset + sealed.size();
        sealed += SealedLine::seal(m_key, m_deviceId, name, at, line);
    }
    return sealed;
}

void Journal::append(const FolderHandle& folder, const QList<QByteArray>& lines)
{
    const QString name = DeviceFolder::journalName(m_generation);
    const QByteArray sealed = seal(name, m_journal.size(), lines);
    m_journal += sealed;
    folder.write(name, m_journal);
    remember(folder, name);
    writeHead(folder);
}

// Written after the files it names: a reader that finds them shorter than
// the head says finds them cut, or not all there yet.
void Journal::writeHead(const FolderHandle& folder)
{
    const QString name = QLatin1String(DeviceHead::fileName);
    folder.write(name,
                 DeviceHead{m_generation, m_snapshotBytes, m_journal.size()}.sealed(m_key, m_deviceId, m_seen));
    remember(folder, name);
}

void Journal::startGeneration(const FolderHandle& folder, int generation, const QList<QByteArray>& lines)
{
    const QString name = DeviceFolder::snapshotName(generation);
    const QByteArray snapshot = seal(name, 0, lines);
    folder.write(name, snapshot);
    for (const QString& entry : folder.names()) {
        if (entry != name && entry != QLatin1String(DeviceFolder::blobsName))
            folder.remove(entry);
    }
    m_generation = generation;
    m_lastGeneration = generation;
    m_snapshotBytes = snapshot.size();
    m_journal.clear();
    m_marks.clear();
    remember(folder, name);
    writeHead(folder);
}
