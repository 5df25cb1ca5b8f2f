#include "BlobFolder.h"

#include "SyncKey.h"

#include <QRegularExpression>

BlobFolder::BlobFolder(FolderHandle folder, const SyncKey& key, const QString& device)
    : m_folder(std::move(folder))
    , m_key(key)
    , m_device(device)
{
}

bool BlobFolder::isBlobName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

QByteArray BlobFolder::context(const QString& name) const
{
    return QByteArray("paxlet blob 3") + '\0' + m_device.toLatin1() + '\0' + name.toLatin1();
}

QString BlobFolder::put(const QByteArray& bytes, bool* replaced, bool checkContents)
{
    const QString name = m_key.blobName(bytes);
    qint64 size = -1;
    const FolderHandle::Entry entry = m_folder.entry(name, &size);
    Problem problem = Problem::none;
    if (entry == FolderHandle::Entry::file && size == SyncKey::sealedSize(bytes.size())
        && (!checkContents || get(name, problem)))
        return name;
    if (entry == FolderHandle::Entry::foreign || entry == FolderHandle::Entry::folder) {
        m_folder.remove(name);
        *replaced = true;
    }
    m_folder.write(name, m_key.seal(bytes, context(name)));
    return name;
}

std::optional<QByteArray> BlobFolder::get(const QString& name, Problem& problem) const
{
    problem = Problem::missing;
    if (!isBlobName(name))
        return std::nullopt;
    FolderHandle::Refusal refusal = FolderHandle::Refusal::none;
    const std::optional<QByteArray> sealed = m_folder.read(name, SyncKey::sealedSize(maxBlobBytes), &refusal);
    switch (refusal) {
    case FolderHandle::Refusal::none:
        break;
    case FolderHandle::Refusal::foreign:
        problem = Problem::foreign;
        return std::nullopt;
    case FolderHandle::Refusal::tooLarge:
        problem = Problem::tooLarge;
        return std::nullopt;
    case FolderHandle::Refusal::missing:
    case FolderHandle::Refusal::failed:
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = m_key.open(*sealed, context(name));
    if (!bytes || m_key.blobName(*bytes) != name) {
        problem = Problem::mismatch;
        return std::nullopt;
    }
    problem = Problem::none;
    return bytes;
}

void BlobFolder::keepOnly(const QSet<QString>& names)
{
    for (const QString& entry : m_folder.names()) {
        if (!names.contains(entry) || m_folder.entry(entry) != FolderHandle::Entry::file)
            m_folder.remove(entry);
    }
}
