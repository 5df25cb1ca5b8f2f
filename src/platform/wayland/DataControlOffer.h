#pragma once

#include "ClipboardFormats.h"
#include "PasteboardContents.h"

#include <QHash>

#include <chrono>
#include <functional>

struct wl_display;
struct zwlr_data_control_offer_v1;

// One clipboard content as a data-control offer announces it: its MIME
// types, and each representation received through a pipe from the client
// that owns the clipboard.
//
// Every read of the object shares one deadline; a representation larger
// than the limit is not read. After the owner has missed the deadline or
// offered too much, every further read yields nothing at once. A read also
// stops as soon as `abandoned` says so; it is asked whenever `wakeFd`
// becomes readable. Content this program published itself is answered from
// `own` (the owner would be this very thread, which cannot answer while it
// reads).
class DataControlOffer : public PasteboardContents {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        Clock::time_point deadline;
        qint64 maxBytes; // per representation
    };

    DataControlOffer(wl_display* display, zwlr_data_control_offer_v1* offer, QStringList mimeTypes, Limits limits,
                     int wakeFd, std::function<bool()> abandoned);
    // Our own content, read from memory.
    DataControlOffer(const QHash<QString, QByteArray>& own);

    QStringList types() override;
    std::optional<QString> string() override;
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override;

    // Why content was left out, for the log; empty when nothing was.
    QString failure() const;

private:
    enum class Problem { none, stalled, tooLarge, abandoned, lost };

    std::optional<QByteArray> read(const QString& mimeType);

    // read() as the format helpers take it.

    ClipboardFormats::FormatReader reader();
    std::optional<QByteArray> receive(const QString& mimeType);
    // Reads the pipe to its end; nothing (with m_problem set) on a problem.
    std::optional<QByteArray> drain(int fd);

    wl_display* m_display = nullptr;
    zwlr_data_control_offer_v1* m_offer = nullptr;
    QStringList m_mimeTypes;
    Limits m_limits{};
    int m_wakeFd = -1;
    std::function<bool()> m_abandoned;
    QHash<QString, QByteArray> m_own;
    Problem m_problem = Problem::none;
};
