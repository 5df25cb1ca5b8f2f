#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Copies committed pages from the store's write-ahead log back into the
// store file on a thread of its own, through a connection of its own, so
// that no commit on the main thread waits for that copy. Its checkpoints
// are passive: they never wait for a reader or a writer, and what one
// cannot copy yet goes with the next.
class WalCheckpointer {
public:
    // Log pages after which a checkpoint starts; SQLite's own default.
    static constexpr int thresholdPages = 1000;

    explicit WalCheckpointer(const QString& storePath);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // After a commit that left the log `walPages` long.
    void committed(int walPages);

private:
    void run();

    const QString m_storePath;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stopping = false;
    std::thread m_thread;
};
