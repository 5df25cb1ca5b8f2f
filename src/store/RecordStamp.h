#pragma once

#include <QString>
#include <QtGlobal>

// Which computer changed a record last, and when. Every computer orders two
// versions of a record the same way: the later change wins, and at equal
// times the greater device id.
struct RecordStamp {
    qint64 modifiedAtMs = 0;
    QString device;

    bool isNewerThan(const RecordStamp& other) const
    {
        if (modifiedAtMs != other.modifiedAtMs)
            return modifiedAtMs > other.modifiedAtMs;
        return device > other.device;
    }
    bool operator==(const RecordStamp& other) const = default;
};

// The two record tables, as stamps name them.
enum class RecordType { clip, pinboard };
