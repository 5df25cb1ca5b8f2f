#include "BlobFolder.h"

#include <QCryptographicHash>
#include <QRegularExpression>

BlobFolder::BlobFolder(FolderHandle folder)
    : m_folder(std::move(folder))
{
}

bool BlobFolder::isBlobName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

QString BlobFolder::nameFor(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString BlobFolder::put(const QByteArray& bytes, bool* replaced)
{
    const QString name = nameFor(bytes);
    qint64 size = -1;
    const FolderHandle::Entry entry = m_folder.entry(name, &size);
    if (entry == FolderHandle::Entry::file && size == bytes.size())
        return name;
    if (entry == FolderHandle::Entry::foreign || entry == FolderHandle::Entry::folder) {
        m_folder.remove(name);
        *replaced = true;
    }
    m_folder.write(name, bytes);
    return name;
}

std::optional<QByteArray> BlobFolder::get(const QString& name, Problem& problem) const
{
    problem = Problem::missing;
    if (!isBlobName(name))
        return std::nullopt;
    FolderHandle::Refusal refusal = FolderHandle::Refusal::none;
    std::optional<QByteArray> bytes = m_folder.read(name, maxBlobBytes, &refusal);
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
    if (nameFor(*bytes) != name) {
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
