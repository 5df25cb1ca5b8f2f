#pragma once

#include "ClipboardFormats.h"
#include "PasteboardContents.h"

#include <QHash>

#include <xcb/xcb.h>

#include <chrono>
#include <functional>

// One content of the CLIPBOARD selection, read through the selection
// protocol on a connection the caller does not otherwise use for events:
// the target list, each target, incremental (INCR) transfers.
//
// Every conversion of the object shares one deadline; a representation
// larger than the limit is not read. After an owner has missed the deadline
// or offered too much, every further read yields nothing at once. A read
// also stops as soon as `abandoned` says so; it is asked whenever `wakeFd`
// becomes readable and before each wait.
class XcbSelectionSource : public PasteboardContents {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        Clock::time_point deadline;
        qint64 maxBytes; // per representation
    };

    XcbSelectionSource(xcb_connection_t* connection, xcb_window_t root, Limits limits, int wakeFd,
                       std::function<bool()> abandoned);
    ~XcbSelectionSource() override;
    XcbSelectionSource(const XcbSelectionSource&) = delete;
    XcbSelectionSource& operator=(const XcbSelectionSource&) = delete;

    QStringList types() override;
    std::optional<QString> string() override;
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override;

    // Why content was left out, naming the owner by its window class, for
    // the log; empty when nothing was (a target the owner refuses is not).
    QString failure() const;

private:
    enum class Problem { none, stalled, tooLarge, abandoned, lost };

    struct Property {
        QByteArray bytes;
        xcb_atom_t type = XCB_NONE;
        int format = 0;
    };

    const QStringList& offered();
    std::optional<QByteArray> read(const QString& format);
    // read() as the format helpers take it.
    ClipboardFormats::FormatReader reader();
    std::optional<Property> convert(xcb_atom_t target);
    std::optional<Property> readProperty(xcb_atom_t property);
    std::optional<QByteArray> readIncrementally(xcb_atom_t property, qint64 announcedBytes);
    // The next event `wanted` accepts; null (with m_problem set) when the
    // deadline passes, the read is abandoned or the connection breaks.
    xcb_generic_event_t* next(const std::function<bool(const xcb_generic_event_t*)>& wanted);
    xcb_atom_t atom(const QString& name) const { return m_atoms.value(name, XCB_NONE); }
    QString ownerName() const;

    xcb_connection_t* m_connection;
    Limits m_limits;
    int m_wakeFd;
    std::function<bool()> m_abandoned;
    xcb_window_t m_window;
    xcb_window_t m_owner = XCB_NONE;
    QString m_ownerName;
    QHash<QString, xcb_atom_t> m_atoms; // the names in use
    std::optional<QStringList> m_offered;
    Problem m_problem = Problem::none;
};
