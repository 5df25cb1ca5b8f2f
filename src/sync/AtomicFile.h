#pragma once

#include <QByteArray>
#include <QString>

// Files of the sync folder are never seen half-written: the bytes go to a
// hidden temporary file beside the target, are flushed to the disk and the
// file is then renamed over the target.
namespace AtomicFile {

// Throws StorageError when the file cannot be written.
void write(const QString& path, const QByteArray& bytes);

// Whether `path` is a regular file reached without a symbolic link.
bool isPlainFile(const QString& path);

} // namespace AtomicFile
