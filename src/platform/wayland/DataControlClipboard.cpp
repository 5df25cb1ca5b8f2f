#include "DataControlClipboard.h"

#include "ClipboardFormats.h"
#include "DataControlOffer.h"
#include "WaylandGlobals.h"
#include "X11ClipboardReader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The same budget and cap as on X11: one content may take this long and
// each representation may hold this much.
constexpr auto readBudget = X11ClipboardReader::readBudget;
constexpr qint64 maxRepresentationBytes = X11ClipboardReader::maxRepresentationBytes;

} // namespace

DataControlClipboard::DataControlClipboard(QObject* parent)
    : QObject(parent)
    , m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_abortFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

DataControlClipboard::~DataControlClipboard()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_handoff.cancel();
    signal(m_abortFd);
    signal(m_wakeFd);
    if (m_thread.joinable())
        m_thread.join();
    for (const Offer& offer : m_offers)
        zwlr_data_control_offer_v1_destroy(offer.proxy);
    if (m_selection)
        zwlr_data_control_offer_v1_destroy(m_selection->proxy);
    dropSource();
    if (m_device)
        zwlr_data_control_device_v1_destroy(m_device);
    if (m_manager)
        zwlr_data_control_manager_v1_destroy(m_manager);
    if (m_seat)
        wl_seat_destroy(m_seat);
    ::close(m_wakeFd);
    ::close(m_abortFd);
}

bool DataControlClipboard::start()
{
    m_globals = std::make_unique<WaylandGlobals>();
    m_manager = m_globals->bind<zwlr_data_control_manager_v1>(zwlr_data_control_manager_v1_interface, 1);
    m_seat = m_globals->bind<wl_seat>(wl_seat_interface, 1);
    if (!m_manager || !m_seat)
        return false;
    m_device = zwlr_data_control_manager_v1_get_data_device(m_manager, m_seat);
    zwlr_data_control_device_v1_add_listener(m_device, &deviceListener, this);
    // The selection of the moment arrives now and is not a change.
    wl_display_roundtrip(m_globals->display());
    m_started = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

void DataControlClipboard::request(const QStringList& stopMarkers, Pasteboard::SnapshotHandler done)
{
    const quint64 request = m_handoff.begin(std::move(done));
    {
        const std::lock_guard lock(m_mutex);
        m_job = Job{request, stopMarkers};
    }
    signal(m_abortFd);
    signal(m_wakeFd);
}

void DataControlClipboard::cancel()
{
    m_handoff.cancel();
    {
        const std::lock_guard lock(m_mutex);
        m_job.reset();
    }
    signal(m_abortFd);
}

void DataControlClipboard::publish(const Representations& content)
{
    {
        const std::lock_guard lock(m_mutex);
        m_publication = content;
    }
    signal(m_wakeFd);
}

void DataControlClipboard::signal(int fd)
{
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

void DataControlClipboard::drainSignal(int fd)
{
    quint64 count = 0;
    [[maybe_unused]] const ssize_t consumed = ::read(fd, &count, sizeof count);
}

void DataControlClipboard::run()
{
    wl_display* display = m_globals->display();
    for (;;) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd waits[2]{{wl_display_get_fd(display), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        ::poll(waits, 2, -1);
        if (waits[0].revents & POLLIN) {
            wl_display_read_events(display);
        } else {
            wl_display_cancel_read(display);
        }
        // The compositor is gone: nothing more to hear or read.
        if (wl_display_dispatch_pending(display) < 0 || (waits[0].revents & (POLLERR | POLLHUP)))
            return;

        drainSignal(m_wakeFd);
        std::optional<Job> job;
        std::optional<Representations> publication;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            job.swap(m_job);
            publication.swap(m_publication);
        }
        if (publication)
            takeOwnership(*publication);
        if (job)
            serve(*job);
    }
}

void DataControlClipboard::serve(const Job& job)
{
    drainSignal(m_abortFd);
    m_handoff.deliver(job.generation, read(job));
}

PasteboardSnapshot DataControlClipboard::read(const Job& job)
{
    if (!m_selection)
        return {};
    std::unique_ptr<DataControlOffer> offer;
    if (m_selectionIsOwn) {
        offer = std::make_unique<DataControlOffer>(m_sourceContent);
    } else {
        offer = std::make_unique<DataControlOffer>(
            m_globals->display(), m_selection->proxy, m_selection->mimeTypes,
            DataControlOffer::Limits{DataControlOffer::Clock::now() + readBudget, maxRepresentationBytes},
            m_abortFd, [this, request = job.generation] { return !m_handoff.isCurrent(request); });
    }
    PasteboardSnapshot snapshot = PasteboardSnapshot::read(*offer, job.stopMarkers);
    snapshot.failure = offer->failure();
    return snapshot;
}

void DataControlClipboard::takeOwnership(const Representations& content)
{
    dropSource();
    if (content.isEmpty()) {
        zwlr_data_control_device_v1_set_selection(m_device, nullptr);
        return;
    }
    m_source = zwlr_data_control_manager_v1_create_data_source(m_manager);
    zwlr_data_control_source_v1_add_listener(m_source, &sourceListener, this);
    for (auto it = content.cbegin(); it != content.cend(); ++it)
        zwlr_data_control_source_v1_offer(m_source, it.key().toUtf8().constData());
    zwlr_data_control_source_v1_offer(m_source, ClipboardFormats::ownType.toUtf8().constData());
    m_sourceContent = content;
    zwlr_data_control_device_v1_set_selection(m_device, m_source);
}

void DataControlClipboard::dropSource()
{
    if (m_source)
        zwlr_data_control_source_v1_destroy(m_source);
    m_source = nullptr;
}

// Writes our content to a client that pastes it. The pipe is the reader's:
// it gets the time budget of a read, then is closed half written.
void DataControlClipboard::send(const QString& mimeType, int fd)
{
    const QByteArray bytes = m_sourceContent.value(mimeType);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const auto deadline = DataControlOffer::Clock::now() + readBudget;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - DataControlOffer::Clock::now());
        if (left.count() <= 0)
            break;
        pollfd wait{fd, POLLOUT, 0};
        ::poll(&wait, 1, int(left.count()) + 1);
    }
    ::close(fd);
}

void DataControlClipboard::selected(zwlr_data_control_offer_v1* offer)
{
    if (m_selection)
        zwlr_data_control_offer_v1_destroy(m_selection->proxy);
    m_selection.reset();
    const auto found =
        std::find_if(m_offers.begin(), m_offers.end(), [offer](const Offer& each) { return each.proxy == offer; });
    if (found != m_offers.end()) {
        m_selection = *found;
        m_offers.erase(found);
    }
    // Offers announced for anything else are of no use any more.
    for (const Offer& stale : m_offers)
        zwlr_data_control_offer_v1_destroy(stale.proxy);
    m_offers.clear();

    m_selectionIsOwn = m_source && m_selection && m_selection->mimeTypes.contains(ClipboardFormats::ownType);
    if (m_selectionIsOwn || !m_started)
        return;
    QMetaObject::invokeMethod(this, &DataControlClipboard::changed, Qt::QueuedConnection);
}

void DataControlClipboard::onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    auto* self = static_cast<DataControlClipboard*>(data);
    self->m_offers.push_back({offer, {}});
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, self);
}

void DataControlClipboard::onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    static_cast<DataControlClipboard*>(data)->selected(offer);
}

void DataControlClipboard::onFinished(void* data, zwlr_data_control_device_v1*)
{
    // The seat is gone: the clipboard cannot be heard any more.
    auto* self = static_cast<DataControlClipboard*>(data);
    zwlr_data_control_device_v1_destroy(self->m_device);
    self->m_device = nullptr;
}

void DataControlClipboard::onPrimarySelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*)
{
    // Bound at version 1, which announces no primary selection.
}

void DataControlClipboard::onOffer(void* data, zwlr_data_control_offer_v1* offer, const char* mimeType)
{
    auto* self = static_cast<DataControlClipboard*>(data);
    for (Offer& each : self->m_offers) {
        if (each.proxy == offer)
            each.mimeTypes.append(QString::fromUtf8(mimeType));
    }
}

void DataControlClipboard::onSend(void* data, zwlr_data_control_source_v1*, const char* mimeType, int32_t fd)
{
    static_cast<DataControlClipboard*>(data)->send(QString::fromUtf8(mimeType), fd);
}

void DataControlClipboard::onCancelled(void* data, zwlr_data_control_source_v1* source)
{
    auto* self = static_cast<DataControlClipboard*>(data);
    if (self->m_source == source)
        self->m_source = nullptr;
    zwlr_data_control_source_v1_destroy(source);
}

const zwlr_data_control_device_v1_listener DataControlClipboard::deviceListener{
    &DataControlClipboard::onDataOffer, &DataControlClipboard::onSelection, &DataControlClipboard::onFinished,
    &DataControlClipboard::onPrimarySelection};
const zwlr_data_control_offer_v1_listener DataControlClipboard::offerListener{&DataControlClipboard::onOffer};
const zwlr_data_control_source_v1_listener DataControlClipboard::sourceListener{&DataControlClipboard::onSend,
                                                                                &DataControlClipboard::onCancelled};
