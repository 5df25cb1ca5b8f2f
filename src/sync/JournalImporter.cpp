#include "JournalImporter.h"

#include "SystemLog.h"
#include "ClipStore.h"
#include "Clock.h"

#include <QTimer>

namespace {

const char* const commitText = "Die Änderungen anderer Computer konnten nicht gespeichert werden.";

// Blob bytes handed to the store in one slice at most.
constexpr qint64 maxSliceBytes = 2 * 1024 * 1024;

} // namespace

JournalImporter::JournalImporter(ClipStore& store, const QString& containerPath, qint64 blobGraceMs,
                                 qint64 maxBatchBytes, qint64 deviceMaxAgeMs, std::shared_ptr<const SyncKey> key)
    : m_store(store)
    , m_containerPath(containerPath)
    , m_blobGraceMs(blobGraceMs)
    , m_maxBatchBytes(maxBatchBytes)
    , m_deviceMaxAgeMs(deviceMaxAgeMs)
    , m_key(std::move(key))
{
    m_clock.start();
    m_worker.setMaxThreadCount(1);
}

JournalImporter::~JournalImporter()
{
    m_cancelled->store(true);
    m_worker.waitForDone();
}

QStringList JournalImporter::otherDevices()
{
    if (!m_devices) {
        m_devices = DeviceFolder::deviceIds(m_containerPath);
        m_devices->removeAll(m_store.deviceId());
    }
    return *m_devices;
}

QStringList JournalImporter::deviceFolderPaths() const
{
    QStringList paths;
    // Beyond these, changes are found by the rescan.
    for (const QString& device : m_devices.value_or(QStringList()).mid(0, maxWatchedDevices)) {
        const DeviceFolder folder(m_containerPath, device);
        paths << folder.path() << folder.blobsPath();
    }
    return paths;
}

void JournalImporter::start(std::function<void(const Result&)> done)
{
    if (m_running)
        return;
    m_running = true;
    m_done = std::move(done);
    BatchReader::Request request;
    request.containerPath = m_containerPath;
    request.ownDevice = m_store.deviceId();
    request.key = m_key;
    for (const QString& key : BatchReader::stateKeys(otherDevices()))
        request.state.insert(key, m_store.mirrorState(key));
    if (!m_known)
        m_known = m_store.stamps();
    request.known = *m_known;
    request.waitingSince = m_waitingSince;
    request.shortfalls = m_shortfalls;
    request.elapsedMs = m_clock.elapsed();
    request.graceMs = m_blobGraceMs;
    request.budget = m_maxBatchBytes;
    request.nowMs = Clock::now().toMSecsSinceEpoch();
    request.parked = m_parked;
    request.refusedHeads = m_refusedHeads;
    request.deviceMaxAgeMs = m_deviceMaxAgeMs;
    request.cancelled = m_cancelled;
    m_worker.start([this, request] {
        BatchReader::Batch batch = BatchReader::read(request);
        QMetaObject::invokeMethod(&m_context, [this, batch] {
            m_batch = batch;
            m_applied = 0;
            m_result = {};
            m_result.linesRead = m_batch.linesRead;
            m_result.waiting = m_batch.waiting;
            m_result.more = m_batch.more;
            m_result.progressed = !m_batch.state.isEmpty();
            m_waitingSince = m_batch.waitingSince;
            m_shortfalls = m_batch.shortfalls;
            m_ends = m_batch.ends;
            m_result.ownEndMoved = m_ownEnd.text() != m_batch.ownEnd.text();
            m_ownEnd = m_batch.ownEnd;
            m_parked = m_batch.parked;
            m_refusedHeads = m_batch.refusedHeads;
            m_devices = m_batch.devices;
            for (const BatchReader::Problem& problem : std::as_const(m_batch.problems))
                report(problem);
            applyNext();
        }, Qt::QueuedConnection);
    });
}

// One slice of the batch's changes; the read positions go with the last.
// The slice grows while slices stay well under sliceMs and shrinks when
// one took longer.
void JournalImporter::applyNext()
{
    QElapsedTimer took;
    took.start();
    QList<RemoteChange> slice;
    qint64 bytes = 0;
    while (m_applied < m_batch.changes.size() && slice.size() < m_sliceChanges && bytes < maxSliceBytes) {
        RemoteChange& change = m_batch.changes[m_applied++];
        if (change.clip)
            bytes += change.clip->imageData().value_or(QByteArray()).size()
                     + change.clip->rtfData().value_or(QByteArray()).size()
                     + change.clip->htmlData().value_or(QByteArray()).size();
        slice.append(std::move(change));
    }
    const bool last = m_applied >= m_batch.changes.size();
    const std::optional<int> changed = m_store.applyRemote(slice, last ? m_batch.state : QHash<QString, QString>());
    if (!changed) {
        m_result.changed = std::nullopt;
        report({QString::fromUtf8(commitText), QString()});
        finish();
        return;
    }
    *m_result.changed += *changed;
    for (const RemoteChange& change : std::as_const(slice)) {
        const auto known = m_known->constFind(change.id);
        if (known == m_known->cend() || change.stamp.isNewerThan(*known))
            m_known->insert(change.id, change.stamp);
    }
    m_result.progressed = m_result.progressed || *changed > 0;
    const qint64 elapsed = took.elapsed();
    if (elapsed < sliceMs / 3)
        m_sliceChanges = std::min(m_sliceChanges * 2, 4096);
    else if (elapsed > sliceMs)
        m_sliceChanges = std::max(m_sliceChanges / 2, 1);
    if (last)
        finish();
    else
        QTimer::singleShot(0, &m_context, [this] { applyNext(); });
}

void JournalImporter::finish()
{
    m_batch = {};
    m_running = false;
    const auto done = std::move(m_done);
    m_done = nullptr;
    done(m_result);
}

// The first problem of a batch is what the sync pane shows.
void JournalImporter::report(const BatchReader::Problem& problem)
{
    if (m_result.problem.isEmpty())
        m_result.problem = problem.description;
    QString where = problem.where;
    if (problem.offset >= 0 && problem.count == 1)
        where += QStringLiteral(", Byte %1").arg(problem.offset);
    else if (problem.offset >= 0)
        where += QStringLiteral(", ab Byte %1, %2 Einträge").arg(problem.offset).arg(problem.count);
    const QString line = QStringLiteral("Paxlet: Abgleich: ") + problem.description
                         + (where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where));
    const QString place = problem.description + u'\n' + problem.where;
    const auto logged = m_loggedPerPlace.constFind(place);
    const bool full = logged == m_loggedPerPlace.cend() ? m_loggedPerPlace.size() >= maxLoggedPlaces
                                                        : *logged >= maxLoggedPerPlace;
    if (full || m_logged.contains(line))
        return;
    m_logged.insert(line);
    ++m_loggedPerPlace[place];
    SystemLog::write(line);
}
