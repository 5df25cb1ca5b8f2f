#pragma once

#include "FolderHandle.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// Content-addressed files: each holds bytes (RTF, an image or a long text)
// under the name of their SHA-256 digest in lowercase hexadecimal. Names
// read from the sync folder are checked before they are used.
class BlobFolder {
public:
    static constexpr qint64 maxBlobBytes = 128 * 1024 * 1024;

    enum class Problem { none, missing, tooLarge, mismatch, foreign };

    explicit BlobFolder(FolderHandle folder);

    static bool isBlobName(const QString& name);
    static QString nameFor(const QByteArray& bytes);

    const FolderHandle& handle() const { return m_folder; }

    // Stores the bytes unless a plain file of that name and size is there;
    // anything else in its place is replaced (`replaced` tells). Returns the
    // name. Throws StorageError.
    QString put(const QByteArray& bytes, bool* replaced);
    // The bytes stored under `name` when it is a plain file, not too large
    // and really holds bytes of that digest.
    std::optional<QByteArray> get(const QString& name, Problem& problem) const;
    // Removes everything but the blobs named in `names`: other blobs,
    // temporary files and whatever else stands in the folder.
    void keepOnly(const QSet<QString>& names);

private:
    FolderHandle m_folder;
};
