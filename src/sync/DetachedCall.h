#pragma once

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <thread>

// Work on a thread of its own that nobody waits for, its answer handed to
// `receiver` on the main thread unless the call object is gone by then: a
// keyring may take minutes to answer, and nothing that ends, quitting
// included, waits for it. The work must hold everything it uses.
class DetachedCall {
public:
    // `receiver` must outlive the call object.
    explicit DetachedCall(QObject* receiver)
        : m_shared(std::make_shared<Shared>())
    {
        m_shared->receiver = receiver;
    }

    ~DetachedCall()
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->receiver = nullptr;
    }

    DetachedCall(const DetachedCall&) = delete;
    DetachedCall& operator=(const DetachedCall&) = delete;

    // `done` gets what `work` returns; both are copied.
    template <typename Work, typename Done>
    void run(Work work, Done done) const
    {
        std::thread([shared = m_shared, work, done] {
            const auto answer = work();
            const std::lock_guard lock(shared->mutex);
            if (shared->receiver)
                QMetaObject::invokeMethod(shared->receiver, [done, answer] { done(answer); }, Qt::QueuedConnection);
        }).detach();
    }

private:
    // Cleared, under the lock, when the call object goes: no answer is
    // posted after that.
    struct Shared {
        std::mutex mutex;
        QObject* receiver = nullptr;
    };

    std::shared_ptr<Shared> m_shared;
};
