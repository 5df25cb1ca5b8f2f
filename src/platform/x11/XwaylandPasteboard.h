#pragma once

#include "SnapshotPasteboard.h"
#include "X11ClipboardReader.h"

#include <QDeadlineTimer>
#include <QObject>

#include <xcb/xcb.h>

#include <memory>

class QClipboard;
class QMimeData;
class QSocketNotifier;

// The clipboard of a Wayland session whose compositor lets no Wayland client
// watch it but hands it to Xwayland (GNOME's mutter). Changes are learnt
// from Xwayland's selection owner on a connection of our own that the main
// thread's event loop serves, snapshots are read by an X11ClipboardReader;
// Qt's own clipboard hears of other programs' copies only while one of our
// windows has the keyboard. Our writes go through Qt's clipboard, which
// runs on Wayland: they happen while one of our windows has the keyboard
// (the panel, the settings).
//
// The change count is raised by every change of Xwayland's owner and by our
// own writes, at once and once each: the compositor hands our write on to
// Xwayland a moment later, and owner changes in that moment are our write
// coming back.
//
// mutter takes one selection per input event: a second one with the same
// event's serial is dropped. So emptying the clipboard waits for the end of
// the event, and a write before then replaces it.
class XwaylandPasteboard : public QObject, public SnapshotPasteboard {
    Q_OBJECT

public:
    // How long after our write an owner change is taken for that write.
    static constexpr int ownWriteEchoMs = 1000;

    explicit XwaylandPasteboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~XwaylandPasteboard() override;

    // Whether the owner of Xwayland's clipboard is watched; without, no
    // change is ever seen.
    bool isWatching() const { return m_notifier != nullptr; }

    qint64 changeCount() const override { return m_changeCount; }
    bool watchChanges(ChangeListener listener) override;
    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override;
    void cancelSnapshot() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;

private:
    bool watch();
    void readEvents();
    void publish(QMimeData* data);
    void count();

    QClipboard* m_clipboard;
    X11ClipboardReader m_reader;
    xcb_connection_t* m_connection = nullptr;
    uint8_t m_selectionNotify = 0; // the event type XFixes announces owner changes with
    std::unique_ptr<QSocketNotifier> m_notifier;
    qint64 m_changeCount = 0;
    ChangeListener m_listener;
    QDeadlineTimer m_ownWrite{0}; // until when owner changes are our last write
    bool m_emptyPending = false;  // emptied, not yet published
};
