#include "SnapshotHandoff.h"

quint64 SnapshotHandoff::begin(Pasteboard::SnapshotHandler done)
{
    m_done = std::move(done);
    return ++m_current;
}

void SnapshotHandoff::cancel()
{
    m_done = nullptr;
    ++m_current;
}

void SnapshotHandoff::deliver(quint64 request, const PasteboardSnapshot& snapshot)
{
    if (!isCurrent(request))
        return;
    QMetaObject::invokeMethod(
        m_context,
        [this, request, snapshot] {
            if (!isCurrent(request) || !m_done)
                return;
            const Pasteboard::SnapshotHandler done = std::move(m_done);
            m_done = nullptr;
            done(snapshot);
        },
        Qt::QueuedConnection);
}
