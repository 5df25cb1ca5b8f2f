#include "X11ClipboardReader.h"

#include "X11Display.h"
#include "XcbSelectionSource.h"

#include <sys/eventfd.h>
#include <unistd.h>

X11ClipboardReader::X11ClipboardReader(QObject* parent)
    : QObject(parent), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

X11ClipboardReader::~X11ClipboardReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_handoff.cancel();
    wake();
    m_jobArrived.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection)
        xcb_disconnect(m_connection);
    ::close(m_wakeFd);
}

void X11ClipboardReader::request(const QStringList& stopMarkers, Pasteboard::SnapshotHandler done)
{
    const quint64 request = m_handoff.begin(std::move(done));
    {
        const std::lock_guard lock(m_mutex);
        m_job = Job{request, stopMarkers};
    }
    wake();
    m_jobArrived.notify_one();
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void X11ClipboardReader::cancel()
{
    m_handoff.cancel();
    {
        const std::lock_guard lock(m_mutex);
        m_job.reset();
    }
    wake();
}

void X11ClipboardReader::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void X11ClipboardReader::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_jobArrived.wait(lock, [this] { return m_stopping || m_job; });
            if (m_stopping)
                return;
            job = *m_job;
            m_job.reset();
        }
        quint64 wakeUps = 0;
        [[maybe_unused]] const ssize_t consumed = ::read(m_wakeFd, &wakeUps, sizeof wakeUps);
        m_handoff.deliver(job.generation, read(job));
    }
}

PasteboardSnapshot X11ClipboardReader::read(const Job& job)
{
    if (!connected()) {
        PasteboardSnapshot snapshot;
        snapshot.failure = QStringLiteral("Die Zwischenablage ist nicht lesbar: keine Verbindung zum X-Server.");
        return snapshot;
    }
    XcbSelectionSource source(m_connection, m_root,
                              {XcbSelectionSource::Clock::now() + readBudget, maxRepresentationBytes}, m_wakeFd,
                              [this, request = job.generation] { return !m_handoff.isCurrent(request); });
    PasteboardSnapshot snapshot = PasteboardSnapshot::read(source, job.stopMarkers);
    snapshot.failure = source.failure();
    return snapshot;
}

bool X11ClipboardReader::connected()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = xcb_connect(nullptr, nullptr);
    m_root = xcb_connection_has_error(m_connection) ? xcb_window_t(XCB_WINDOW_NONE) : X11Display::root(m_connection);
    return m_root != XCB_WINDOW_NONE;
}
