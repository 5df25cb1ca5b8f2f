#pragma once

#include "ClipItem.h"
#include "Pinboard.h"
#include "RecordStamp.h"

#include <QUuid>

#include <optional>

// A record as this computer last changed it: the live record, or neither
// pointer for a deletion.
struct LocalChange {
    RecordType type = RecordType::clip;
    QUuid id;
    RecordStamp stamp;
    qint64 sequence = 0;
    ClipRef clip;
    BoardRef board;

    bool isDeletion() const { return !clip && !board; }
};

// A record as another computer last changed it. An upsert carries a detached
// record holding every stored property (a clip's board is named by
// `pinboardId`, since the board may not be known yet); a deletion carries
// neither pointer.
struct RemoteChange {
    RecordType type = RecordType::clip;
    QUuid id;
    RecordStamp stamp;
    ClipRef clip;
    std::optional<QUuid> pinboardId;
    BoardRef board;

    bool isDeletion() const { return !clip && !board; }
};
