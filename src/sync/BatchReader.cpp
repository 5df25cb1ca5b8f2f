#include "BatchReader.h"

#include "BlobFolder.h"
#include "DeviceHead.h"
#include "JournalReader.h"
#include "RemoteCheck.h"
#include "SealedLine.h"
#include "SyncKey.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const char* const corruptText = "Ein Eintrag eines anderen Computers ist beschädigt und wurde übersprungen.";
const char* const newerText = "Ein anderer Computer verwendet eine neuere Version von Paxlet.";
const char* const forgedText =
    "Ein Eintrag eines anderen Computers ließ sich nicht als echt bestätigen und wurde übersprungen.";
const char* const unsealedText = "Ein anderer Computer schreibt noch unverschlüsselt (eine ältere Version von "
                                 "Paxlet); seine Einträge werden nicht übernommen.";
const char* const otherKeyText = "Ein anderer Computer verwendet noch ein anderes Passwort für den Abgleich; seine "
                                 "Änderungen folgen, sobald dort das neue Passwort eingegeben ist.";
const char* const blobText = "Bild- oder RTF-Daten eines anderen Computers fehlen oder sind beschädigt.";
const char* const olderText = "Im Ordner eines anderen Computers liegt ein älterer Stand, als schon gelesen "
                              "wurde; er wird nicht übernommen, bis dieser Computer wieder schreibt.";
const char* const cutText = "Eine Datei eines anderen Computers ist kürzer, als er sie geschrieben hat; ihr fehlen "
                            "Einträge, bis sie wieder vollständig ist.";
const char* const foreignText =
    "Im Abgleichsordner steht eine Verknüpfung, ein Gerät oder eine zu große Datei; sie wurde nicht gelesen.";

} // namespace

QString BatchReader::Position::text() const
{
    return QStringLiteral("%1:%2:%3%4")
        .arg(generation)
        .arg(inJournal ? QLatin1Char('j') : QLatin1Char('s'))
        .arg(offset)
        .arg(skipping ? QStringLiteral(":skip") : QString());
}

BatchReader::Position BatchReader::Position::from(const QString& text)
{
    const QStringList parts = text.split(u':');
    Position position;
    bool generationOk = false;
    bool offsetOk = false;
    const bool skipping = parts.size() == 4 && parts[3] == QLatin1String("skip");
    if ((parts.size() == 3 || skipping) && (parts[1] == QLatin1String("s") || parts[1] == QLatin1String("j"))) {
        position.generation = parts[0].toInt(&generationOk);
        position.inJournal = parts[1] == QLatin1String("j");
        position.offset = parts[2].toLongLong(&offsetOk);
        position.skipping = skipping;
    }
    if (!generationOk || !offsetOk || position.offset < 0)
        return {};
    return position;
}

bool BatchReader::Position::isBefore(const Position& other) const
{
    if (inJournal != other.inJournal)
        return !inJournal;
    return offset < other.offset;
}

QString BatchReader::positionKey(const QString& device)
{
    return QStringLiteral("position/") + device;
}

QString BatchReader::heldKey(const QString& device)
{
    return QStringLiteral("held/") + device;
}

QString BatchReader::endKey(const QString& device)
{
    return QStringLiteral("end/") + device;
}

QStringList BatchReader::stateKeys(const QStringList& devices)
{
    QStringList keys;
    for (const QString& device : devices)
        keys << positionKey(device) << heldKey(device) << endKey(device);
    return keys;
}

BatchReader::BatchReader(const Request& request)
    : m_request(request)
    , m_budget(request.budget)
{
    m_batch.waitingSince = request.waitingSince;
}

BatchReader::Batch BatchReader::read(const Request& request)
{
    BatchReader reader(request);
    // The container is looked up without following a link, like every name
    // below the sync folder.
    const QFileInfo containerPath(request.containerPath);
    const FolderHandle container = FolderHandle::openPath(containerPath.path()).child(containerPath.fileName());
    QStringList refused;
    std::map<QString, DeviceState> devices;
    for (const QString& device : DeviceFolder::deviceIds(container, &refused)) {
        if (device == request.ownDevice)
            continue;
        FolderHandle folder = container.child(device);
        if (request.deviceMaxAgeMs > 0
            && DeviceFolder::lastWrittenMs(folder) < request.nowMs - request.deviceMaxAgeMs) {
            container.remove(device);
            continue;
        }
        reader.m_batch.devices.append(device);
        DeviceState& state = devices[device];
        state.folder = std::move(folder);
        reader.readHead(device, state);
    }
    for (auto& [device, state] : devices)
        reader.readDevice(device, state, false);
    for (const QString& device : std::as_const(refused))
        reader.report(QString::fromUtf8(foreignText), device);
    reader.load(devices);

    for (auto& [device, state] : devices) {
        if (!(state.reached == state.stored))
            reader.m_batch.state.insert(positionKey(device), state.reached.text());
        std::sort(state.keep.begin(), state.keep.end(), [](const Position& a, const Position& b) { return a.isBefore(b); });
        state.keep.erase(std::unique(state.keep.begin(), state.keep.end()), state.keep.end());
        if (state.keep.size() > maxHeldLines)
            state.keep.remove(0, state.keep.size() - maxHeldLines);
        if (state.keep != state.held) {
            QStringList texts;
            for (const Position& position : std::as_const(state.keep))
                texts.append(position.text());
            reader.m_batch.state.insert(heldKey(device), texts.join(u' '));
        }
    }
    reader.m_batch.more = reader.m_batch.more || reader.m_budget <= 0;
    return std::move(reader.m_batch);
}

void BatchReader::readDevice(const QString& device, DeviceState& state, bool restart)
{
    state.stored = Position::from(m_request.state.value(positionKey(device)));
    state.reached = state.stored;
    const int generation = DeviceFolder::generation(state.folder);
    if ((!restart && !checkEnd(device, state, generation)) || generation == 0)
        return;
    state.held.clear();
    for (const QString& text : m_request.state.value(heldKey(device)).split(u' ', Qt::SkipEmptyParts))
        state.held.append(Position::from(text));
    Position position = state.stored;
    if (position.generation != generation || restart) {
        position = Position{generation}; // a new generation holds everything the older ones did
        state.held.clear();
        state.keep.clear();
    }
    readHeld(device, state);
    if (!position.inJournal) {
        JournalReader snapshot(state.folder, DeviceFolder::snapshotName(generation), position.offset,
                               maxLineBytes(), position.skipping);
        if (!readLines(snapshot, device, position, false) || !snapshot.isAtEnd()) {
            state.reached = position;
            return;
        }
        position = {generation, true, 0};
    }
    const QString name = DeviceFolder::journalName(generation);
    JournalReader journal(state.folder, name, position.offset, maxLineBytes(), position.skipping);
    if (journal.isForeign())
        report(QString::fromUtf8(foreignText), device + u'/' + name);
    if (!journal.isReadable() && position.offset > 0 && state.folder.entry(name) == FolderHandle::Entry::file) {
        // Shorter than where the last import stopped: the journal was
        // replaced, so its generation is read again from the snapshot on.
        readDevice(device, state, true);
        return;
    }
    readLines(journal, device, position, false);
    state.reached = position;
}

// Read before any device's lines: each head says what its computer has
// seen of the others.
// A head that does not open costs the budget like a line and is passed
// over until it changes, so that heads made up in many folders do not eat
// every batch's budget. The heads of the user's computers are read every
// batch, a few small files.
void BatchReader::readHead(const QString& device, DeviceState& state)
{
    const QString name = QLatin1String(DeviceHead::fileName);
    const QString mark = state.folder.mark(name);
    if (mark.isEmpty() || m_budget <= 0)
        return;
    if (m_request.refusedHeads.value(device) == mark) {
        m_batch.refusedHeads.insert(device, mark);
        return;
    }
    SealedLine::Problem problem = SealedLine::Problem::none;
    DeviceHead::Seen seen;
    state.head = DeviceHead::read(state.folder, *m_request.key, device, &problem, &seen);
    const QString place = device + u'/' + name;
    if (problem != SealedLine::Problem::none) {
        qint64 size = 0;
        state.folder.entry(name, &size);
        m_budget -= std::clamp(size, SealedLine::sealedBytes(0), DeviceHead::maxFileBytes());
        m_batch.refusedHeads.insert(device, mark);
    }
    if (problem == SealedLine::Problem::forged)
        report(QString::fromUtf8(forgedText), place);
    else if (problem == SealedLine::Problem::corrupt)
        report(QString::fromUtf8(corruptText), place);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        DeviceHead& furthest = it.key() == m_request.ownDevice ? m_batch.ownEnd : m_vouched[it.key()];
        if (furthest.isBefore(*it))
            furthest = *it;
    }
}

bool BatchReader::checkEnd(const QString& device, const DeviceState& state, int generation)
{
    const DeviceHead stored = DeviceHead::fromText(m_request.state.value(endKey(device)));
    const DeviceHead vouched = m_vouched.value(device);
    const DeviceHead known = stored.isBefore(vouched) ? vouched : stored;
    const DeviceHead end = state.head && known.isBefore(*state.head) ? *state.head : known;
    if (stored.isBefore(end))
        m_batch.state.insert(endKey(device), end.text());
    if (end.generation > 0)
        m_batch.ends.insert(device, end);
    if (generation < known.generation) {
        fallShort(device, olderText, device);
        return false;
    }
    const FolderHandle& folder = state.folder;
    if (generation > end.generation)
        return true; // the head follows its files
    qint64 snapshotBytes = 0;
    qint64 journalBytes = 0;
    folder.entry(DeviceFolder::snapshotName(generation), &snapshotBytes);
    folder.entry(DeviceFolder::journalName(generation), &journalBytes);
    if (generation < end.generation || snapshotBytes < end.snapshotBytes)
        fallShort(device, cutText, device + u'/' + DeviceFolder::snapshotName(generation));
    else if (journalBytes < end.journalBytes)
        fallShort(device, cutText, device + u'/' + DeviceFolder::journalName(generation));
    return true;
}

void BatchReader::fallShort(const QString& device, const char* description, const QString& where)
{
    Shortfall shortfall = m_request.shortfalls.value(device, {m_request.elapsedMs, false});
    if (!shortfall.reported && m_request.elapsedMs - shortfall.since >= m_request.graceMs) {
        report(QString::fromUtf8(description), where);
        shortfall.reported = true;
    }
    m_batch.waiting = m_batch.waiting || !shortfall.reported;
    m_batch.shortfalls.insert(device, shortfall);
}

// The held lines are read again, each on its own.
void BatchReader::readHeld(const QString& device, DeviceState& state)
{
    for (const Position& held : std::as_const(state.held)) {
        JournalReader reader(state.folder, fileName(held), held.offset, maxLineBytes());
        Position at = held;
        if (m_budget <= 0) {
            state.keep.append(held);
            continue;
        }
        readLines(reader, device, at, true);
    }
}

// Reads lines until the end (true), or the batch's budget or a file passed
// over (false), or one line.
bool BatchReader::readLines(JournalReader& reader, const QString& device, Position& position, bool once)
{
    const QString file = device + u'/' + fileName(position);
    if (const QString mark = reader.mark(); !once && !mark.isEmpty() && m_request.parked.value(file) == mark) {
        m_batch.parked.insert(file, mark); // unchanged since its last line was found too long
        return false;
    }
    while (m_budget > 0 && !isCancelled()) {
        const std::optional<JournalReader::Line> line = reader.next(m_budget);
        const qint64 read = reader.takeRead();
        if (!line) {
            m_budget -= read; // an incomplete last line
            return true;
        }
        ++m_batch.linesRead;
        // A real line is never shorter than an empty record sealed: a flood
        // of empty or broken lines uses up the budget like real ones.
        m_budget -= std::max(read, SealedLine::sealedBytes(0));
        const Position at{position.generation, position.inJournal, line->start};
        position.offset = line->end;
        position.skipping = line->unfinished;
        if (line->tooLong) {
            if (!line->resumed)
                report(QString::fromUtf8(corruptText), place(device, at), at.offset);
            if (line->unfinished) {
                m_batch.parked.insert(file, reader.mark());
                return false;
            }
        } else {
            take(line->bytes, device, at);
        }
        if (once)
            return true;
    }
    return false;
}

bool BatchReader::isCancelled() const
{
    return m_request.cancelled && m_request.cancelled->load();
}

void BatchReader::take(const QByteArray& sealed, const QString& device, const Position& at)
{
    const SealedLine::Opened opened = SealedLine::open(*m_request.key, device, fileName(at), at.offset, sealed);
    const char* problem = nullptr;
    switch (opened.problem) {
    case SealedLine::Problem::none:
        break;
    case SealedLine::Problem::otherKey:
        // Nothing says the key id is true: the line is passed over, not
        // waited for. Once its computer has the current key it writes a
        // new generation, which brings everything again.
        report(QString::fromUtf8(otherKeyText), device);
        return;
    case SealedLine::Problem::newerFormat:
        problem = newerText;
        m_heldNewer.insert(device, at);
        break;
    case SealedLine::Problem::unsealed:
        problem = unsealedText;
        break;
    case SealedLine::Problem::forged:
        problem = forgedText;
        break;
    case SealedLine::Problem::corrupt:
        problem = corruptText;
        break;
    }
    const JournalRecord record =
        problem ? JournalRecord() : JournalRecord::parse(opened.line, device);
    if (!problem && record.problem() == JournalRecord::Problem::corrupt)
        problem = corruptText;
    if (!problem && record.problem() == JournalRecord::Problem::newerFormat) {
        problem = newerText;
        m_heldNewer.insert(device, at);
    }
    if (problem) {
        report(QString::fromUtf8(problem), place(device, at), at.offset);
        return;
    }
    if (const auto known = m_request.known.constFind(record.id());
        known != m_request.known.cend() && !record.stamp().isNewerThan(*known))
        return;
    const auto existing = m_newest.constFind(record.id());
    if (existing == m_newest.cend() || record.stamp().isNewerThan(existing->record.stamp()))
        m_newest.insert(record.id(), {record, device, at});
}

void BatchReader::load(std::map<QString, DeviceState>& devices)
{
    for (auto it = m_heldNewer.cbegin(); it != m_heldNewer.cend(); ++it)
        devices[it.key()].keep.append(it.value());
    QList<Candidate> candidates = m_newest.values();
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.device != b.device ? a.device < b.device : a.at.isBefore(b.at);
    });
    bool loadedBlob = false;
    QSet<QString> cut;
    for (const Candidate& candidate : std::as_const(candidates)) {
        if (isCancelled())
            return;
        DeviceState& state = devices[candidate.device];
        const bool held = state.held.contains(candidate.at);
        const JournalRecord::Blobs names = candidate.record.blobs();
        const bool needsBlobs =
            !names.rtf.isEmpty() || !names.image.isEmpty() || !names.text.isEmpty() || !names.html.isEmpty();
        if (cut.contains(candidate.device) || (needsBlobs && loadedBlob && m_budget <= 0)) {
            // Left for the next batch.
            m_batch.more = true;
            if (held)
                state.keep.append(candidate.at);
            else if (!cut.contains(candidate.device) && candidate.at.isBefore(state.reached))
                state.reached = candidate.at;
            if (!held)
                cut.insert(candidate.device);
            continue;
        }
        loadedBlob = loadBlobs(candidate, state) || loadedBlob;
    }
}

bool BatchReader::loadBlobs(const Candidate& candidate, DeviceState& state)
{
    const JournalRecord::Blobs names = candidate.record.blobs();
    const QString all[4] = {names.rtf, names.image, names.text, names.html};
    std::optional<QByteArray> bytes[4];
    if (!state.blobs)
        state.blobs.emplace(state.folder.child(QLatin1String(DeviceFolder::blobsName)), *m_request.key,
                            candidate.device);
    const BlobFolder& blobs = *state.blobs;
    bool loaded = false;
    for (int i = 0; i < 4; ++i) {
        if (all[i].isEmpty())
            continue;
        BlobFolder::Problem problem = BlobFolder::Problem::none;
        bytes[i] = blobs.get(all[i], problem);
        const QString key = candidate.device + u'/' + all[i];
        if (bytes[i]) {
            m_budget -= bytes[i]->size();
            loaded = true;
            continue;
        }
        if (problem == BlobFolder::Problem::foreign || problem == BlobFolder::Problem::tooLarge)
            report(QString::fromUtf8(foreignText), key);
        const qint64 since = m_batch.waitingSince.value(key, m_request.elapsedMs);
        if (m_request.elapsedMs - since >= m_request.graceMs) {
            // Given up: the line is skipped. The record comes again with the
            // other computer's next snapshot.
            m_batch.waitingSince.remove(key);
            report(QString::fromUtf8(blobText), key);
        } else {
            m_batch.waitingSince.insert(key, since);
            m_batch.waiting = true;
            state.keep.append(candidate.at);
        }
        return loaded;
    }
    for (const QString& name : all)
        m_batch.waitingSince.remove(candidate.device + u'/' + name);
    RemoteChange change = candidate.record.change(bytes[0], bytes[1], bytes[2], bytes[3], m_request.nowMs);
    if (!RemoteCheck::admit(change)) {
        report(QString::fromUtf8(corruptText), place(candidate.device, candidate.at), candidate.at.offset);
        return loaded;
    }
    m_batch.changes.append(std::move(change));
    return loaded;
}

void BatchReader::report(const QString& description, const QString& where, qint64 offset)
{
    for (Problem& problem : m_batch.problems) {
        if (problem.where == where && problem.description == description) {
            ++problem.count;
            return;
        }
    }
    if (m_batch.problems.size() < maxProblems)
        m_batch.problems.append({description, where, offset});
}

QString BatchReader::fileName(const Position& at)
{
    return at.inJournal ? DeviceFolder::journalName(at.generation) : DeviceFolder::snapshotName(at.generation);
}

qint64 BatchReader::maxLineBytes()
{
    return SealedLine::sealedBytes(JournalRecord::maxLineBytes);
}

QString BatchReader::place(const QString& device, const Position& at)
{
    return device + u'/' + fileName(at);
}
