#pragma once

#include "Pasteboard.h"
#include "SnapshotHandoff.h"

#include <QObject>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Reads clipboard snapshots on a thread and an X connection of its own, so
// that an owner that answers slowly, never, or with too much never holds up
// the main thread. Requests and answers belong to the main thread: a request
// drops the one before it, and the finished snapshot reaches its handler
// through the main thread's event loop.
class X11ClipboardReader : public QObject {
    Q_OBJECT

public:
    // All reads of one snapshot together may take this long; whatever has
    // not arrived by then is left out.
    static constexpr std::chrono::milliseconds readBudget{2000};
    // The most one representation may hold, as much as the largest file the
    // mirror carries.
    static constexpr qint64 maxRepresentationBytes = 128 * 1024 * 1024;

    explicit X11ClipboardReader(QObject* parent = nullptr);
    ~X11ClipboardReader() override;

    // Reads the clipboard as PasteboardSnapshot::read() does; `done` runs on
    // this object's thread unless another request or cancel() comes first.
    void request(const QStringList& stopMarkers, Pasteboard::SnapshotHandler done);
    void cancel();

private:
    struct Job {
        quint64 generation = 0;
        QStringList stopMarkers;
    };

    void wake();
    // On the reading thread:
    void run();
    PasteboardSnapshot read(const Job& job);
    bool connected();

    std::mutex m_mutex;
    std::condition_variable m_jobArrived;
    std::optional<Job> m_job;             // guarded by m_mutex
    bool m_stopping = false;              // guarded by m_mutex
    int m_wakeFd;                         // readable while a read is to stop
    SnapshotHandoff m_handoff{this};
    xcb_connection_t* m_connection = nullptr; // reading thread only
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::thread m_thread; // started with the first request
};
