#include "JournalExporter.h"

#include "SystemLog.h"
#include "ClipStore.h"
#include "DeviceFolder.h"
#include "JournalRecord.h"
#include "StorageError.h"
#include "SyncKey.h"

#include <QFileInfo>

namespace {

const char* const linkText = "Im Abgleichsordner steht eine Verknüpfung, wo ein Ordner sein sollte.";
const char* const foreignText = "Im eigenen Ordner des Abgleichs stand eine Verknüpfung, ein Gerät oder eine zu "
                                "große Datei; sie wurde entfernt und der Ordner neu geschrieben.";

} // namespace

JournalExporter::JournalExporter(ClipStore& store, const QString& containerPath, qint64 compactBytes,
                                 std::shared_ptr<const SyncKey> key)
    : m_store(store)
    , m_syncFolder(QFileInfo(containerPath).path())
    , m_containerName(QFileInfo(containerPath).fileName())
    , m_compactBytes(compactBytes)
    , m_key(std::move(key))
{
}

JournalExporter::~JournalExporter() = default;

QString JournalExporter::markKey() const
{
    return QStringLiteral("written/") + m_store.deviceId();
}

// The id of the key the files were last sealed with.
QString JournalExporter::sealedKey() const
{
    return QStringLiteral("sealed/") + m_store.deviceId();
}

bool JournalExporter::sealedWithKey() const
{
    return m_store.mirrorState(sealedKey()) == QString::fromLatin1(m_key->id());
}

JournalExporter::Folders JournalExporter::openFolders() const
{
    Folders folders;
    bool linked = false;
    const FolderHandle container = FolderHandle::openPath(m_syncFolder).ensureChild(m_containerName, &linked);
    folders.device = container.ensureChild(m_store.deviceId(), &linked);
    folders.blobs = std::make_unique<BlobFolder>(
        folders.device.ensureChild(QLatin1String(DeviceFolder::blobsName), &linked), *m_key, m_store.deviceId());
    folders.replaced = linked;
    return folders;
}

void JournalExporter::setSeen(const DeviceHead::Seen& others, const DeviceHead& ownEnd)
{
    m_seen = others;
    m_ownEnd = ownEnd;
    if (m_journal)
        m_journal->setSeen(m_seen, m_ownEnd);
}

bool JournalExporter::hasPending()
{
    if (!m_journal || m_store.localSequence() > m_exportedSequence || !sealedWithKey())
        return true;
    const FolderHandle container = FolderHandle::openPath(m_syncFolder).child(m_containerName);
    const FolderHandle device = container.child(m_store.deviceId());
    return !device.isValid() || !device.child(QLatin1String(DeviceFolder::blobsName)).isValid()
           || !checkFolder(device).intact;
}

void JournalExporter::exportPending()
{
    try {
        Folders folders = openFolders();
        bool linked = folders.replaced;
        const bool fresh = !m_journal;
        if (fresh) {
            m_journal = std::make_unique<Journal>(m_store.deviceId(), m_store.mirrorState(markKey()), *m_key);
            m_journal->setSeen(m_seen, m_ownEnd);
        }
        Journal::Check check = checkFolder(folders.device);
        if (fresh && check.intact)
            m_exportedSequence = m_journal->writtenSequence(); // goes on with the files as left
        if (check.otherWriter) {
            renewDeviceId();
            folders = openFolders();
            linked = linked || folders.replaced;
            check = checkFolder(folders.device);
        }
        bool replaced = check.refused;
        if (!check.intact || !sealedWithKey()) {
            compact(folders);
        } else {
            const qint64 sequence = m_store.localSequence();
            const QList<LocalChange> changes = m_store.localChangesSince(m_exportedSequence);
            if (!changes.isEmpty())
                m_journal->append(folders.device, linesFor(changes, *folders.blobs, nullptr, &replaced));
            m_exportedSequence = sequence;
            if (m_journal->journalBytes() > m_compactBytes)
                compact(folders);
        }
        m_store.setMirrorState(markKey(), m_journal->written(m_exportedSequence));
        if (linked)
            throw StorageError(QString::fromUtf8(linkText));
        if (replaced)
            throw StorageError(QString::fromUtf8(foreignText));
    } catch (const StorageError&) {
        m_journal.reset();
        throw;
    }
}

// The store's stamps are read only when a file not as written is looked
// through, and then once.
Journal::Check JournalExporter::checkFolder(const FolderHandle& device)
{
    std::optional<QHash<QUuid, RecordStamp>> stamps;
    return m_journal->check(device, m_store.localSequence(), [&](const QUuid& id) -> std::optional<RecordStamp> {
        if (!stamps)
            stamps = m_store.stamps();
        const auto found = stamps->constFind(id);
        return found == stamps->cend() ? std::nullopt : std::optional<RecordStamp>(*found);
    });
}

// The store was copied to another computer that writes under the same id:
// this one goes on under a new id, with everything it holds.
void JournalExporter::renewDeviceId()
{
    m_store.renewDeviceId();
    m_journal = std::make_unique<Journal>(m_store.deviceId(), QString(), *m_key);
    m_journal->setSeen(m_seen, {}); // nobody has seen the new id
    SystemLog::write(QStringLiteral("Paxlet: Abgleich: Ein anderer Computer schreibt unter der Gerätekennung "
                                    "dieses Computers; dieser verwendet jetzt eine neue."));
}

void JournalExporter::compact(Folders& folders)
{
    const qint64 sequence = m_store.localSequence();
    QSet<QString> blobNames;
    bool replaced = false;
    const QList<QByteArray> snapshot =
        linesFor(m_store.localChangesSince(0), *folders.blobs, &blobNames, &replaced);
    const int generation = m_journal->nextGeneration();
    // Kept before the snapshot is written: a generation number is never
    // used twice, also when this run ends in between.
    m_store.setMirrorState(markKey(), QString::number(generation) + QStringLiteral(";0"));
    m_journal->startGeneration(folders.device, generation, snapshot);
    m_exportedSequence = sequence;
    // Blobs of another key or of no key at all have other names: gone too.
    folders.blobs->keepOnly(blobNames);
    m_store.setMirrorState(sealedKey(), QString::fromLatin1(m_key->id()));
}

QList<QByteArray> JournalExporter::linesFor(const QList<LocalChange>& changes, BlobFolder& blobs,
                                            QSet<QString>* names, bool* replaced)
{
    const auto tooLarge = [] {
        SystemLog::write(QStringLiteral("Paxlet: Abgleich: ein Eintrag ist zu groß und wird nicht abgeglichen"));
    };
    QList<QByteArray> lines;
    for (const LocalChange& change : changes) {
        JournalRecord::Blobs blobNames;
        if (change.clip) {
            const std::optional<QByteArray> rtf = change.clip->rtfData();
            const std::optional<QByteArray> html = change.clip->htmlData();
            const std::optional<QByteArray> image = change.clip->imageData();
            std::optional<QByteArray> text;
            if (const std::optional<QString> clipText = change.clip->text();
                clipText && clipText->size() * 3 > JournalRecord::maxInlineTextBytes) {
                // Long texts travel as blobs, like images.
                if (QByteArray utf8 = clipText->toUtf8(); utf8.size() > JournalRecord::maxInlineTextBytes)
                    text = std::move(utf8);
            }
            const auto fits = [](const std::optional<QByteArray>& bytes) {
                return !bytes || bytes->size() <= BlobFolder::maxBlobBytes;
            };
            if (!fits(rtf) || !fits(html) || !fits(image) || !fits(text)) {
                tooLarge();
                continue;
            }
            // A snapshot opens every blob it names: one swapped for
            // another of the same size is written anew.
            const bool check = names != nullptr;
            blobNames.rtf = rtf ? blobs.put(*rtf, replaced, check) : QString();
            blobNames.image = image ? blobs.put(*image, replaced, check) : QString();
            blobNames.text = text ? blobs.put(*text, replaced, check) : QString();
            blobNames.html = html ? blobs.put(*html, replaced, check) : QString();
        }
        const QByteArray line = JournalRecord::line(change, blobNames);
        if (line.size() > JournalRecord::maxLineBytes) {
            tooLarge();
            continue;
        }
        if (names) {
            for (const QString& name : {blobNames.rtf, blobNames.image, blobNames.text, blobNames.html}) {
                if (!name.isEmpty())
                    names->insert(name);
            }
        }
        lines.append(line);
    }
    return lines;
}
