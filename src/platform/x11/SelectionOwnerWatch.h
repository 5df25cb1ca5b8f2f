#pragma once

#include <QObject>
#include <QTimer>

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QSocketNotifier;

// The owner of the X server's clipboard, watched through XFixes on a
// connection of its own that the main thread's event loop serves. When the
// connection drops (the X server ended or was restarted), the watch says so
// once in the log and connects again once the server is back: first after
// Backoff::first, then each time twice as long after, at most Backoff::most
// apart. Connecting again happens on a thread of its own, so a server that
// is slow to accept holds up nothing.
class SelectionOwnerWatch : public QObject {
    Q_OBJECT

public:
    struct Backoff {
        std::chrono::milliseconds first{500};
        std::chrono::milliseconds most{30000};
    };

    // Connects at once, on this thread; where that fails, connects again as
    // after a drop.
    explicit SelectionOwnerWatch(Backoff backoff, QObject* parent = nullptr);
    explicit SelectionOwnerWatch(QObject* parent = nullptr) : SelectionOwnerWatch(Backoff{}, parent) {}
    ~SelectionOwnerWatch() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    // The clipboard has a new owner, or none; also when the connection is
    // back, since the owner may have changed meanwhile.
    void ownerChanged();
    void watchingChanged(bool watching);

private:
    struct Connection {
        xcb_connection_t* connection = nullptr;
        uint8_t selectionNotify = 0; // the event type XFixes announces owner changes with
    };

    static std::optional<Connection> connectWatching();
    void watch(const Connection& connection);
    void readEvents();
    void lose();
    void retry();
    void connected();

    Backoff m_backoff;
    std::chrono::milliseconds m_delay;
    Connection m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    std::thread m_connecting;
    std::mutex m_mutex;
    std::optional<Connection> m_arrived; // guarded by m_mutex: the thread's connection
};
