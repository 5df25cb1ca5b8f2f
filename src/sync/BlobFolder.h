#pragma once

#include "FolderHandle.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

class SyncKey;

// Content-addressed files of one device: each holds bytes (RTF, an image or
// a long text), sealed with the sync key and bound to the device and its
// name, under the keyed digest of the bytes (SyncKey::blobName). Names read
// from the sync folder are checked before they are used.
class BlobFolder {
public:
    static constexpr qint64 maxBlobBytes = 128 * 1024 * 1024;

    enum class Problem { none, missing, tooLarge, mismatch, foreign };

    // `key` must outlive the folder.
    BlobFolder(FolderHandle folder, const SyncKey& key, const QString& device);

    static bool isBlobName(const QString& name);

    const FolderHandle& handle() const { return m_folder; }

    // Stores the bytes unless a plain file of that name and size is there
    // (with `checkContents`: unless it also opens to these bytes); anything
    // else in its place is replaced (`replaced` tells). Returns the name.
    // Throws StorageError.
    QString put(const QByteArray& bytes, bool* replaced, bool checkContents = false);
    // The bytes stored under `name` when it is a plain file, not too large,
    // opens with the key as this device's blob of that name and holds bytes
    // of that digest (`mismatch` otherwise).
    std::optional<QByteArray> get(const QString& name, Problem& problem) const;
    // Removes everything but the blobs named in `names`: other blobs,
    // temporary files and whatever else stands in the folder.
    void keepOnly(const QSet<QString>& names);

private:
    QByteArray context(const QString& name) const;

    FolderHandle m_folder;
    const SyncKey& m_key;
    QString m_device;
};
