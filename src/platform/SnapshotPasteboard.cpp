#include "SnapshotPasteboard.h"

std::optional<QByteArray> SnapshotPasteboard::data(PasteboardType type)
{
    const PasteboardSnapshot& snapshot = current();
    switch (type) {
    case PasteboardType::rtf:
        return snapshot.rtf;
    case PasteboardType::html:
        return snapshot.html;
    case PasteboardType::png:
        return snapshot.png;
    case PasteboardType::tiff:
        return snapshot.tiff;
    }
    return std::nullopt;
}

void SnapshotPasteboard::remember(const PasteboardSnapshot& snapshot, qint64 changeCount)
{
    m_current = snapshot;
    m_currentAt = changeCount;
}

const PasteboardSnapshot& SnapshotPasteboard::current() const
{
    static const PasteboardSnapshot nothing;
    return m_currentAt == changeCount() ? m_current : nothing;
}
