#pragma once

#include "FolderHandle.h"
#include "SealedLine.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class SyncKey;

// Where a computer's files end, as it last wrote them: the current
// generation and the sizes of its snapshot and journal. Lines are sealed
// one by one, so on their own they cannot tell that whole lines were cut
// off the end of a file or that an older generation was put back; the head
// can. It lies beside the files as "head.jsonl", one line sealed like the
// others (file "head.jsonl", offset 0), inside the seal
//
//   {"v":1,"generation":<g>,"snapshotBytes":<bytes>,"journalBytes":<bytes>,
//    "seen":{"<device id>":"<generation>:<snapshot bytes>:<journal bytes>",…}}
//
// Versions that know no head ignore the file. An older head put back opens
// like the newest one: a reader tells it by remembering the furthest head
// it has seen of each computer, and by what the other computers say they
// have seen ("seen", at most maxSeen of them), so that a computer that
// joins later is not given an older state either.
class DeviceHead {
public:
    static constexpr char fileName[] = "head.jsonl";
    static constexpr int maxSeen = 256;
    // A larger file is no head.
    static qint64 maxFileBytes();
    using Seen = QHash<QString, DeviceHead>; // by device id

    int generation = 0; // 0: no head
    qint64 snapshotBytes = 0;
    qint64 journalBytes = 0;

    // Whether `other` ends further on: a later generation, or the same one
    // with a longer journal (a journal only grows within its generation).
    bool isBefore(const DeviceHead& other) const;

    // The stored form, "<generation>:<snapshot bytes>:<journal bytes>";
    // anything else reads as no head.
    QString text() const;
    static DeviceHead fromText(const QString& text);

    // The file's bytes, line feed included, with the furthest heads `seen`
    // of other computers.
    QByteArray sealed(const SyncKey& key, const QString& device, const Seen& seen = {}) const;
    // The head of `device` in its folder; nothing when there is none (files
    // of an older version) or it does not open, `problem` tells which.
    // `seen` gets what the head says of the other computers.
    static std::optional<DeviceHead> read(const FolderHandle& folder, const SyncKey& key, const QString& device,
                                          SealedLine::Problem* problem, Seen* seen = nullptr);
};
