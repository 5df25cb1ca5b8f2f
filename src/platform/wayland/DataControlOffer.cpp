#include "DataControlOffer.h"

#include "ClipboardFormats.h"

#include "wlr-data-control-unstable-v1-client.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

using namespace ClipboardFormats;

DataControlOffer::DataControlOffer(wl_display* display, zwlr_data_control_offer_v1* offer, QStringList mimeTypes,
                                   Limits limits, int wakeFd, std::function<bool()> abandoned)
    : m_display(display)
    , m_offer(offer)
    , m_mimeTypes(std::move(mimeTypes))
    , m_limits(limits)
    , m_wakeFd(wakeFd)
    , m_abandoned(std::move(abandoned))
{
}

DataControlOffer::DataControlOffer(const QHash<QString, QByteArray>& own) : m_mimeTypes(own.keys()), m_own(own)
{
}

QStringList DataControlOffer::types()
{
    return contentTypes(m_mimeTypes);
}

std::optional<QString> DataControlOffer::string()
{
    return text(m_mimeTypes, reader());
}

std::optional<QByteArray> DataControlOffer::data(PasteboardType type)
{
    return ClipboardFormats::data(type, m_mimeTypes, reader());
}

QList<QUrl> DataControlOffer::fileURLs()
{
    return ClipboardFormats::fileURLs(m_mimeTypes, reader());
}

ClipboardFormats::FormatReader DataControlOffer::reader()
{
    return [this](const QString& format) { return read(format); };
}

QString DataControlOffer::failure() const
{
    switch (m_problem) {
    case Problem::none:
    case Problem::abandoned:
        return {};
    case Problem::stalled:
        return QStringLiteral("Das Programm, dem die Zwischenablage gehört, hat sie nicht rechtzeitig herausgegeben; "
                              "ihr Inhalt wurde nicht ganz gelesen.");
    case Problem::tooLarge:
        return QStringLiteral("Das Programm, dem die Zwischenablage gehört, bietet mehr als %1 MB an; "
                              "dieser Teil wurde nicht gelesen.")
            .arg(m_limits.maxBytes / (1024 * 1024));
    case Problem::lost:
        return QStringLiteral("Die Verbindung zum Wayland-Compositor brach beim Lesen der Zwischenablage ab.");
    }
    return {};
}

std::optional<QByteArray> DataControlOffer::read(const QString& mimeType)
{
    if (!m_mimeTypes.contains(mimeType))
        return std::nullopt;
    if (!m_offer) {
        const QByteArray bytes = m_own.value(mimeType);
        return bytes.isEmpty() ? std::nullopt : std::optional(bytes);
    }
    if (m_problem != Problem::none)
        return std::nullopt;
    std::optional<QByteArray> bytes = receive(mimeType);
    if (bytes && bytes->isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> DataControlOffer::receive(const QString& mimeType)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_problem = Problem::lost;
        return std::nullopt;
    }
    zwlr_data_control_offer_v1_receive(m_offer, mimeType.toUtf8().constData(), fds[1]);
    ::close(fds[1]);
    if (wl_display_flush(m_display) < 0 && errno != EAGAIN) {
        ::close(fds[0]);
        m_problem = Problem::lost;
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = drain(fds[0]);
    ::close(fds[0]);
    return bytes;
}

std::optional<QByteArray> DataControlOffer::drain(int fd)
{
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return bytes;
        if (got > 0) {
            if (bytes.size() + got > m_limits.maxBytes) {
                m_problem = Problem::tooLarge;
                return std::nullopt;
            }
            bytes.append(chunk, got);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN) {
            m_problem = Problem::lost;
            return std::nullopt;
        }
        if (m_abandoned()) {
            m_problem = Problem::abandoned;
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_limits.deadline - Clock::now());
        if (left.count() <= 0) {
            m_problem = Problem::stalled;
            return std::nullopt;
        }
        pollfd waits[2]{{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        ::poll(waits, 2, int(left.count()) + 1);
    }
}
