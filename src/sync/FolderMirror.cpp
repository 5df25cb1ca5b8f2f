#include "FolderMirror.h"

#include "SystemLog.h"
#include "ClipStore.h"
#include "FolderKeyFile.h"
#include "StorageError.h"
#include "SyncPassword.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString keyFileSeenKey = QStringLiteral("keyFile/check");

} // namespace

FolderMirror::FolderMirror(ClipStore& store, const QString& syncFolder, const QString& containerId,
                           std::shared_ptr<const SyncKey> key, const Options& options, QObject* parent)
    : Mirror(parent)
    , m_store(store)
    , m_syncFolder(syncFolder)
    , m_containerPath(QDir(syncFolder).filePath(containerId))
    , m_containerId(containerId)
    , m_key(key)
    , m_exporter(store, m_containerPath, options.compactBytes, key)
    , m_importer(store, m_containerPath, options.blobGraceMs, options.maxBatchBytes, options.deviceMaxAgeMs, key)
    , m_watch(options.rescanMs, options.debounceMs)
    , m_keyFileSeen(QByteArray::fromBase64(store.mirrorState(keyFileSeenKey).toLatin1()))
    , m_accountAvailable(isAccountAvailable())
{
    // Several commits in one turn of the event loop (a save and the sweep
    // after it) are written together.
    if (FolderWatch::reportsEveryChange(syncFolder))
        m_watch.setRescanInterval(std::max(options.rescanMs, options.watchedRescanMs));
    m_exportSoon.setSingleShot(true);
    m_exportSoon.setInterval(0);
    connect(&store, &ClipStore::localChangesCommitted, &m_exportSoon, qOverload<>(&QTimer::start));
    connect(&m_exportSoon, &QTimer::timeout, this, &FolderMirror::exportNow);
    m_importSoon.setSingleShot(true);
    m_importSoon.setInterval(0);
    connect(&m_importSoon, &QTimer::timeout, this, [this] {
        if (m_batchFollows)
            importNow();
    });
    connect(&m_watch, &FolderWatch::changed, this, &FolderMirror::importNow);
    connect(&m_watch, &FolderWatch::rescan, this, [this] {
        exportNow();
        importNow();
    });
    QTimer::singleShot(0, this, [this] {
        exportNow();
        importNow();
    });
}

void FolderMirror::checkAccount(std::function<void(bool available)> answer)
{
    answer(refreshAccount());
}

bool FolderMirror::isAccountAvailable() const
{
    const QFileInfo folder(m_syncFolder);
    return folder.isDir() && folder.isWritable();
}

bool FolderMirror::refreshAccount()
{
    const bool available = isAccountAvailable();
    if (available != m_accountAvailable) {
        m_accountAvailable = available;
        emit accountChanged();
    }
    return available;
}

bool FolderMirror::keyFits()
{
    QString problem;
    if (!m_key) {
        problem = SyncPassword::missingText();
    } else {
        try {
            bool replaced = false;
            const FolderHandle container = FolderHandle::openPath(m_syncFolder).ensureChild(m_containerId, &replaced);
            switch (FolderKeyFile::confirm(container, *m_key, m_keyFileSeen)) {
            case FolderKeyFile::Fit::fits:
                if (m_keyFileSeen != m_key->check()) {
                    m_keyFileSeen = m_key->check();
                    m_store.setMirrorState(keyFileSeenKey, QString::fromLatin1(m_keyFileSeen.toBase64()));
                }
                break;
            case FolderKeyFile::Fit::wrong:
                problem = SyncPassword::wrongText();
                break;
            case FolderKeyFile::Fit::behind:
                problem = SyncPassword::behindText();
                break;
            }
        } catch (const StorageError& error) {
            problem = error.description();
        }
    }
    if (problem != m_keyProblem && !problem.isEmpty()) {
        SystemLog::write(QStringLiteral("Paxlet: Abgleich: ") + problem);
        emit mirroringEvent(true, false, problem);
    }
    m_keyProblem = problem;
    return problem.isEmpty();
}

void FolderMirror::exportNow()
{
    if (!refreshAccount() || !keyFits())
        return;
    m_exporter.setSeen(m_importer.ends(), m_importer.ownEnd());
    if (!m_exporter.hasPending())
        return;
    emit mirroringEvent(false, false, std::nullopt);
    try {
        m_exporter.exportPending();
        emit mirroringEvent(true, true, std::nullopt);
    } catch (const StorageError& error) {
        SystemLog::write(QStringLiteral("Paxlet: Abgleich: ") + error.description());
        emit mirroringEvent(true, false, error.description());
    }
}

void FolderMirror::importNow()
{
    if (!refreshAccount() || !keyFits())
        return;
    if (m_importer.isRunning()) {
        m_importAgain = true;
        return;
    }
    m_importAgain = false;
    m_batchFollows = false;
    m_watch.watch(QStringList{m_containerPath} + m_importer.deviceFolderPaths());
    m_importer.start([this](const JournalImporter::Result& result) { imported(result); });
}

void FolderMirror::imported(const JournalImporter::Result& result)
{
    if (result.linesRead > 0 || !result.problem.isEmpty()) {
        emit mirroringEvent(false, false, std::nullopt);
        const bool succeeded = result.changed && result.problem.isEmpty() && !result.waiting;
        emit mirroringEvent(true, succeeded,
                            result.problem.isEmpty() ? std::nullopt : std::optional<QString>(result.problem));
    }
    m_watch.watch(QStringList{m_containerPath} + m_importer.deviceFolderPaths());
    if (result.changed.value_or(0) > 0)
        emit remoteChange();
    if (result.ownEndMoved)
        m_exportSoon.start(); // behind what the others have read: a new generation goes past it
    if (m_importAgain || (result.more && result.changed && result.progressed)) {
        m_batchFollows = true;
        m_importSoon.start();
    }
    emit importFinished();
}
