#pragma once

#include "SelectionOwnerWatch.h"
#include "SnapshotPasteboard.h"
#include "X11ClipboardReader.h"

#include <QObject>

class QClipboard;
class QMimeData;

// The clipboard of a Wayland session whose compositor lets no Wayland client
// watch it but hands it to Xwayland (GNOME's mutter). Changes are learnt
// from Xwayland's selection owner (SelectionOwnerWatch, which connects again
// when Xwayland comes back after a crash; recording is interrupted until
// then), snapshots are read by an X11ClipboardReader;
// Qt's own clipboard hears of other programs' copies only while one of our
// windows has the keyboard. Our writes go through Qt's clipboard, which
// runs on Wayland: they happen while one of our windows has the keyboard
// (the panel, the settings).
//
// The change count is raised by every change of Xwayland's owner and by our
// own writes, at once. The compositor hands our write on to Xwayland a
// moment later: that owner change is counted too, but its content carries
// our marker type, and its snapshot holds nothing to record. What another
// program copies is recorded however soon after our write it comes.
//
// mutter takes one selection per input event: a second one with the same
// event's serial is dropped. So emptying the clipboard waits for the end of
// the event, and a write before then replaces it.
class XwaylandPasteboard : public QObject, public SnapshotPasteboard {
    Q_OBJECT

public:
    explicit XwaylandPasteboard(QClipboard* clipboard, SelectionOwnerWatch::Backoff backoff = {},
                                QObject* parent = nullptr);

    // Whether the owner of Xwayland's clipboard is watched now; without, no
    // change is seen.
    bool isWatching() const { return m_owner.isWatching(); }

    qint64 changeCount() const override { return m_changeCount; }
    bool watchChanges(ChangeListener listener) override;
    bool isInterrupted() const override { return !isWatching(); }
    void watchInterruption(ChangeListener listener) override { m_interruptionListener = std::move(listener); }
    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override;
    void cancelSnapshot() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;

private:
    void publish(QMimeData* data);

    QClipboard* m_clipboard;
    X11ClipboardReader m_reader;
    SelectionOwnerWatch m_owner;
    qint64 m_changeCount = 0;
    ChangeListener m_listener;
    ChangeListener m_interruptionListener;
    bool m_emptyPending = false;  // emptied, not yet published
};
