#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// Content-addressed files: each holds bytes (RTF or an image) under the name
// of their SHA-256 digest in lowercase hexadecimal. Names read from the sync
// folder are checked before they become paths.
class BlobFolder {
public:
    static constexpr qint64 maxBlobBytes = 128 * 1024 * 1024;

    enum class Problem { none, missing, tooLarge, mismatch };

    explicit BlobFolder(const QString& path);

    static bool isBlobName(const QString& name);
    static QString nameFor(const QByteArray& bytes);

    // Stores the bytes unless a file of that name is there; returns the name.
    // Throws StorageError.
    QString put(const QByteArray& bytes);
    // The bytes stored under `name` when the file is there, not too large and
    // really holds bytes of that digest.
    std::optional<QByteArray> get(const QString& name, Problem& problem) const;
    // Removes every blob whose name is not in `names`, and temporary files
    // left by an interrupted write.
    void keepOnly(const QSet<QString>& names);

private:
    QString m_path;
};
