#include "JournalImporter.h"

#include "SystemLog.h"
#include "ClipStore.h"
#include "BlobFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString positionKey(const QString& device)
{
    return QStringLiteral("position/") + device;
}

const char* const corruptText = "Ein Eintrag eines anderen Computers ist beschädigt und wurde übersprungen.";
const char* const newerText = "Ein anderer Computer verwendet eine neuere Version von Paxlet.";
const char* const blobText = "Bild- oder RTF-Daten eines anderen Computers fehlen oder sind beschädigt.";
const char* const commitText = "Die Änderungen anderer Computer konnten nicht gespeichert werden.";

} // namespace

QString JournalImporter::Position::text() const
{
    return QStringLiteral("%1:%2:%3").arg(generation).arg(inJournal ? QLatin1Char('j') : QLatin1Char('s')).arg(offset);
}

JournalImporter::Position JournalImporter::Position::from(const QString& text)
{
    const QStringList parts = text.split(u':');
    Position position;
    bool generationOk = false;
    bool offsetOk = false;
    if (parts.size() == 3 && (parts[1] == QLatin1String("s") || parts[1] == QLatin1String("j"))) {
        position.generation = parts[0].toInt(&generationOk);
        position.inJournal = parts[1] == QLatin1String("j");
        position.offset = parts[2].toLongLong(&offsetOk);
    }
    if (!generationOk || !offsetOk || position.offset < 0)
        return {};
    return position;
}

bool JournalImporter::Position::isBefore(const Position& other) const
{
    if (inJournal != other.inJournal)
        return !inJournal;
    return offset < other.offset;
}

JournalImporter::JournalImporter(ClipStore& store, const QString& containerPath, qint64 blobGraceMs,
                                 qint64 maxBatchBytes)
    : m_store(store)
    , m_containerPath(containerPath)
    , m_blobGraceMs(blobGraceMs)
    , m_maxBatchBytes(maxBatchBytes)
{
    m_clock.start();
}

QStringList JournalImporter::otherDevices() const
{
    QStringList devices = DeviceFolder::deviceIds(m_containerPath);
    devices.removeAll(m_store.deviceId());
    return devices;
}

QStringList JournalImporter::deviceFolderPaths() const
{
    QStringList paths;
    for (const QString& device : otherDevices()) {
        const DeviceFolder folder(m_containerPath, device);
        paths << folder.path() << folder.blobsPath();
    }
    return paths;
}

JournalImporter::Result JournalImporter::importNew()
{
    Batch batch;
    batch.budget = m_maxBatchBytes;
    QHash<QString, Position> reached;
    QHash<QString, Position> stored;
    for (const QString& device : otherDevices()) {
        const DeviceFolder folder(m_containerPath, device);
        const int generation = folder.generation();
        if (generation == 0)
            continue;
        const Position from = Position::from(m_store.mirrorState(positionKey(device)));
        stored.insert(device, from);
        reached.insert(device, readDevice(folder, from.generation == generation ? from : Position{generation}, batch));
    }

    batch.result.more = batch.budget <= 0;
    QList<RemoteChange> changes;
    for (const Candidate& candidate : std::as_const(batch.newest)) {
        const std::optional<RecordStamp> current = m_store.stamp(candidate.record.id());
        if (current && !candidate.record.stamp().isNewerThan(*current))
            continue;
        if (std::optional<RemoteChange> change = changeFor(candidate, batch))
            changes.append(std::move(*change));
    }

    QHash<QString, QString> state;
    for (auto it = reached.cbegin(); it != reached.cend(); ++it) {
        Position position = it.value();
        if (const auto held = batch.held.constFind(it.key()); held != batch.held.cend() && held->isBefore(position))
            position = *held;
        if (!(position == stored.value(it.key())))
            state.insert(positionKey(it.key()), position.text());
    }
    batch.result.changed = m_store.applyRemote(changes, state);
    if (!batch.result.changed)
        report(batch, QString::fromUtf8(commitText), QString());
    return batch.result;
}

JournalImporter::Position JournalImporter::readDevice(const DeviceFolder& folder, Position from, Batch& batch)
{
    Position position = from;
    if (!position.inJournal) {
        JournalReader snapshot(folder.snapshotPath(position.generation), position.offset, JournalRecord::maxLineBytes);
        if (!readLines(snapshot, folder.deviceId(), position, batch) || !snapshot.isAtEnd())
            return position;
        position = {position.generation, true, 0};
    }
    const QString path = folder.journalPath(position.generation);
    JournalReader journal(path, position.offset, JournalRecord::maxLineBytes);
    if (!journal.isReadable() && position.offset > 0 && QFileInfo::exists(path)) {
        // Shorter than where the last import stopped: the journal was
        // replaced, so its generation is read again from the snapshot on.
        return readDevice(folder, Position{position.generation}, batch);
    }
    readLines(journal, folder.deviceId(), position, batch);
    return position;
}

// Reads lines until the end or the batch's byte budget; false when the budget
// ran out.
bool JournalImporter::readLines(JournalReader& reader, const QString& device, Position& position, Batch& batch)
{
    while (batch.budget > 0) {
        const std::optional<JournalReader::Line> line = reader.next();
        if (!line)
            return true;
        ++batch.result.linesRead;
        batch.budget -= line->end - line->start;
        const Position at{position.generation, position.inJournal, line->start};
        position.offset = line->end;
        const QString where = QStringLiteral("%1/%2-%3.jsonl, Byte %4")
                                  .arg(device, position.inJournal ? QStringLiteral("journal") : QStringLiteral("snapshot"))
                                  .arg(position.generation)
                                  .arg(line->start);
        const JournalRecord record = line->tooLong ? JournalRecord() : JournalRecord::parse(line->bytes, device);
        if (record.problem() == JournalRecord::Problem::corrupt) {
            report(batch, QString::fromUtf8(corruptText), where);
            continue;
        }
        if (record.problem() == JournalRecord::Problem::newerFormat) {
            hold(batch, device, at);
            report(batch, QString::fromUtf8(newerText), where);
            continue;
        }
        const auto existing = batch.newest.constFind(record.id());
        if (existing == batch.newest.cend() || record.stamp().isNewerThan(existing->record.stamp()))
            batch.newest.insert(record.id(), {record, device, at});
    }
    return false;
}

std::optional<RemoteChange> JournalImporter::changeFor(const Candidate& candidate, Batch& batch)
{
    const BlobFolder blobs(DeviceFolder(m_containerPath, candidate.device).blobsPath());
    std::optional<QByteArray> bytes[2];
    const QString names[2] = {candidate.record.rtfBlob(), candidate.record.imageBlob()};
    for (int i = 0; i < 2; ++i) {
        if (names[i].isEmpty())
            continue;
        BlobFolder::Problem problem;
        bytes[i] = blobs.get(names[i], problem);
        if (bytes[i])
            continue;
        hold(batch, candidate.device, candidate.at);
        const QString key = candidate.device + u'/' + names[i];
        const qint64 since = m_waitingSince.value(key, m_clock.elapsed());
        m_waitingSince.insert(key, since);
        if (m_clock.elapsed() - since >= m_blobGraceMs)
            report(batch, QString::fromUtf8(blobText), key);
        else
            batch.result.waiting = true;
        return std::nullopt;
    }
    for (const QString& name : names)
        m_waitingSince.remove(candidate.device + u'/' + name);
    return candidate.record.change(bytes[0], bytes[1]);
}

void JournalImporter::hold(Batch& batch, const QString& device, const Position& at)
{
    const auto held = batch.held.constFind(device);
    if (held == batch.held.cend() || at.isBefore(*held))
        batch.held.insert(device, at);
}

// The first problem of an import is what the sync pane shows; each problem
// is logged once per run of the application.
void JournalImporter::report(Batch& batch, const QString& description, const QString& where)
{
    if (batch.result.problem.isEmpty())
        batch.result.problem = description;
    const QString line = QStringLiteral("Paxlet: Abgleich: ") + description
                         + (where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where));
    if (!m_logged.contains(line)) {
        m_logged.insert(line);
        SystemLog::write(line);
    }
}
