#pragma once

#include <QString>
#include <QStringList>

// One computer's folder inside the container folder of the sync folder,
// named by its device id and written by that computer alone:
//
//   <device id>/snapshot-<g>.jsonl   the device's own records at the start
//                                    of generation g
//   <device id>/journal-<g>.jsonl    its changes since, one line each
//   <device id>/blobs/<sha-256>      RTF and image bytes the lines refer to
//
// The current generation is the highest g with a snapshot. Every other name
// (temporary and conflict files of sync engines, older generations in the
// middle of being removed) is ignored.
class DeviceFolder {
public:
    DeviceFolder(const QString& containerPath, const QString& deviceId);

    // A device id is a UUID in lowercase, without braces.
    static bool isDeviceId(const QString& name);
    // The device ids that have a folder (not a symbolic link) in the container.
    static QStringList deviceIds(const QString& containerPath);

    const QString& deviceId() const { return m_deviceId; }
    const QString& path() const { return m_path; }
    QString blobsPath() const;
    // 0 when the folder holds no snapshot.
    int generation() const;
    QString snapshotPath(int generation) const;
    QString journalPath(int generation) const;
    // Whether the container, this folder and its blobs folder, as far as they
    // exist, are real folders: a symbolic link put there through the sync
    // folder must never lead this computer's writes elsewhere.
    bool hasNoLinks() const;
    // Removes the snapshots and journals of generations before `generation`.
    void removeGenerationsBefore(int generation) const;

private:
    QList<int> generations() const;

    QString m_containerPath;
    QString m_deviceId;
    QString m_path;
};
