#include "JournalExporter.h"

#include "SystemLog.h"
#include "ClipStore.h"
#include "JournalRecord.h"
#include "StorageError.h"

JournalExporter::JournalExporter(ClipStore& store, const QString& containerPath, qint64 compactBytes)
    : m_store(store)
    , m_folder(containerPath, store.deviceId())
    , m_blobs(m_folder.blobsPath())
    , m_journal(m_folder)
    , m_compactBytes(compactBytes)
{
}

bool JournalExporter::hasPending() const
{
    return !m_opened || m_store.localSequence() > m_exportedSequence || !m_journal.isIntact();
}

void JournalExporter::exportPending()
{
    try {
        if (!m_folder.hasNoLinks())
            throw StorageError(
                QStringLiteral("Im Abgleichsordner steht eine Verknüpfung, wo ein Ordner sein sollte."));
        if (!m_opened) {
            m_journal.open();
            m_exportedSequence = m_journal.writtenSequence();
            m_opened = true;
        }
        if (!m_journal.isIntact()) {
            compact();
            return;
        }
        const qint64 sequence = m_store.localSequence();
        const QList<LocalChange> changes = m_store.localChangesSince(m_exportedSequence);
        if (!changes.isEmpty())
            m_journal.append(linesFor(changes, nullptr));
        m_exportedSequence = sequence;
        if (m_journal.journalBytes() > m_compactBytes)
            compact();
    } catch (const StorageError&) {
        m_opened = false;
        throw;
    }
}

void JournalExporter::compact()
{
    const qint64 sequence = m_store.localSequence();
    QSet<QString> blobNames;
    const QByteArray snapshot = linesFor(m_store.localChangesSince(0), &blobNames);
    m_journal.startGeneration(snapshot, sequence);
    m_exportedSequence = sequence;
    m_blobs.keepOnly(blobNames);
}

QByteArray JournalExporter::linesFor(const QList<LocalChange>& changes, QSet<QString>* blobNames)
{
    const auto tooLarge = [] {
        SystemLog::write(QStringLiteral("Paxlet: Abgleich: ein Eintrag ist zu groß und wird nicht abgeglichen"));
    };
    QByteArray lines;
    for (const LocalChange& change : changes) {
        QString rtf;
        QString image;
        if (change.clip) {
            const std::optional<QByteArray> rtfData = change.clip->rtfData();
            const std::optional<QByteArray> imageData = change.clip->imageData();
            if ((rtfData && rtfData->size() > BlobFolder::maxBlobBytes)
                || (imageData && imageData->size() > BlobFolder::maxBlobBytes)) {
                tooLarge();
                continue;
            }
            rtf = rtfData ? m_blobs.put(*rtfData) : QString();
            image = imageData ? m_blobs.put(*imageData) : QString();
        }
        const QByteArray line = JournalRecord::line(change, rtf, image);
        if (line.size() > JournalRecord::maxLineBytes) {
            tooLarge();
            continue;
        }
        if (blobNames) {
            for (const QString& name : {rtf, image}) {
                if (!name.isEmpty())
                    blobNames->insert(name);
            }
        }
        lines += line;
    }
    return lines;
}
