#pragma once

#include "Pasteboard.h"

#include <QObject>

#include <atomic>

// Carries clipboard snapshots read on a thread of their own back to the
// request they answer, through the event loop of the thread that asked.
// Each request supersedes the one before; the handler of a superseded or
// cancelled request is never called.
class SnapshotHandoff {
public:
    // Handlers run on `context`'s thread.
    explicit SnapshotHandoff(QObject* context) : m_context(context) {}

    // Asking thread: a new request; its number for the reading thread.
    quint64 begin(Pasteboard::SnapshotHandler done);
    // Asking thread: drops the request that is running.
    void cancel();
    // Any thread: whether `request` is still the one that counts.
    bool isCurrent(quint64 request) const { return request == m_current; }
    // Reading thread: hands `snapshot` to the handler of `request` unless
    // another request or cancel() has come since.
    void deliver(quint64 request, const PasteboardSnapshot& snapshot);

private:
    QObject* m_context;
    std::atomic<quint64> m_current{0};
    Pasteboard::SnapshotHandler m_done; // asking thread only
};
