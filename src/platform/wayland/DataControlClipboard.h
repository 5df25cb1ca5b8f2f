#pragma once

#include "Pasteboard.h"
#include "SnapshotHandoff.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "wlr-data-control-unstable-v1-client.h"

class WaylandGlobals;

// The clipboard through the compositor's data-control protocol (wlroots,
// KWin), on a connection and a thread of its own: it hears every change of
// the clipboard whether or not one of this program's windows has the
// keyboard, reads offers without ever holding up the main thread, and
// publishes content that stays on the clipboard while this program runs.
//
// Requests and answers belong to the thread that called start(): a snapshot
// request drops the one before it, and the finished snapshot reaches its
// handler through that thread's event loop, as do changed() signals.
class DataControlClipboard : public QObject {
    Q_OBJECT

public:
    // One representation to publish: a MIME type and its bytes.
    using Representations = QHash<QString, QByteArray>;

    explicit DataControlClipboard(QObject* parent = nullptr);
    ~DataControlClipboard() override;

    // Connects to the compositor and starts the thread; false (and nothing
    // started) when there is no compositor or it offers no data control.
    // What is on the clipboard now counts as seen.
    bool start();

    // Reads the clipboard as PasteboardSnapshot::read() does; `done` runs on
    // this object's thread unless another request or cancel() comes first.
    void request(const QStringList& stopMarkers, Pasteboard::SnapshotHandler done);
    void cancel();
    // Publishes `content` as the clipboard's new content; an empty one
    // empties the clipboard. Heard back from the compositor as no change.
    void publish(const Representations& content);

signals:
    // Another client put new content on the clipboard, or emptied it.
    void changed();

private:
    struct Job {
        quint64 generation = 0;
        QStringList stopMarkers;
    };
    struct Offer {
        zwlr_data_control_offer_v1* proxy = nullptr;
        QStringList mimeTypes;
    };

    static void signal(int fd);
    static void drainSignal(int fd);
    // On the reading thread:
    void run();
    void serve(const Job& job);
    PasteboardSnapshot read(const Job& job);
    void takeOwnership(const Representations& content);
    void send(const QString& mimeType, int fd);
    void selected(zwlr_data_control_offer_v1* offer);
    void dropSource();

    static const zwlr_data_control_device_v1_listener deviceListener;
    static const zwlr_data_control_offer_v1_listener offerListener;
    static const zwlr_data_control_source_v1_listener sourceListener;
    static void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onFinished(void* data, zwlr_data_control_device_v1*);
    static void onPrimarySelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onOffer(void* data, zwlr_data_control_offer_v1* offer, const char* mimeType);
    static void onSend(void* data, zwlr_data_control_source_v1*, const char* mimeType, int32_t fd);
    static void onCancelled(void* data, zwlr_data_control_source_v1* source);

    std::unique_ptr<WaylandGlobals> m_globals;
    wl_seat* m_seat = nullptr;
    zwlr_data_control_manager_v1* m_manager = nullptr;
    zwlr_data_control_device_v1* m_device = nullptr;

    std::mutex m_mutex;
    std::optional<Job> m_job;                     // guarded by m_mutex
    std::optional<Representations> m_publication; // guarded by m_mutex
    bool m_stopping = false;                      // guarded by m_mutex
    int m_wakeFd;  // readable while the thread has something to do
    int m_abortFd; // readable while a read is to stop
    SnapshotHandoff m_handoff{this};
    std::thread m_thread;

    // Reading thread only:
    std::vector<Offer> m_offers; // announced, the selection's among them
    std::optional<Offer> m_selection;
    bool m_selectionIsOwn = false;
    zwlr_data_control_source_v1* m_source = nullptr;
    Representations m_sourceContent;
    bool m_started = false;
};
