#pragma once

#include "FolderHandle.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// One computer's folder inside the container folder of the sync folder,
// named by its device id and written by that computer alone:
//
//   <device id>/snapshot-<g>.jsonl   the device's own records at the start
//                                    of generation g, one sealed line each
//   <device id>/journal-<g>.jsonl    its changes since, one sealed line each
//   <device id>/blobs/<keyed digest> sealed bytes the lines refer to (RTF,
//                                    images, long texts)
//   <device id>/head.jsonl           where the files end (DeviceHead)
//
// The current generation is the highest g with a snapshot that is a plain
// file. Every other name (temporary and conflict files of sync engines,
// older generations in the middle of being removed) is ignored.
class DeviceFolder {
public:
    struct GenerationFile {
        bool snapshot = false;
        int generation = 0;
    };

    DeviceFolder(const QString& containerPath, const QString& deviceId);

    // A device id is a UUID in lowercase, without braces.
    static bool isDeviceId(const QString& name);
    // The device ids that have a real folder in the container; `refused`
    // gets those whose name holds a link or anything else but a folder.
    // At most maxEntries entries of the container are looked at.
    static QStringList deviceIds(const FolderHandle& container, QStringList* refused = nullptr);
    static QStringList deviceIds(const QString& containerPath);

    static QString snapshotName(int generation);
    static QString journalName(int generation);
    static std::optional<GenerationFile> generationFile(const QString& name);
    // The current generation of an opened device folder; 0 when it holds no
    // snapshot.
    static int generation(const FolderHandle& folder);
    // When the folder, or a snapshot or journal in it, last changed (ms
    // since 1970); sync engines carry these times over.
    static qint64 lastWrittenMs(const FolderHandle& folder);

    static constexpr char blobsName[] = "blobs";
    // Generations are numbered from 1 to this.
    static constexpr int maxGeneration = 999999999;
    // The most entries of a container or device folder looked through.
    static constexpr qsizetype maxEntries = 100000;
    // Whether a name may be a snapshot or journal, before it is decoded.
    static bool mayBeGenerationFile(std::string_view name);

    const QString& deviceId() const { return m_deviceId; }
    const QString& path() const { return m_path; }
    QString blobsPath() const;
    int generation() const;
    QString snapshotPath(int generation) const;
    QString journalPath(int generation) const;

private:
    QString m_deviceId;
    QString m_path;
};
