#pragma once

#include "Pasteboard.h"

// A clipboard whose owner the main thread never waits for: snapshots are
// read elsewhere, and the direct reads of PasteboardContents answer what the
// last snapshot of the current content found, nothing before one has been
// read.
class SnapshotPasteboard : public Pasteboard {
public:
    QStringList types() override { return current().types; }
    std::optional<QString> string() override { return current().string; }
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override { return current().fileURLs; }

protected:
    // Keeps `snapshot` as what the content with change count `changeCount`
    // holds.
    void remember(const PasteboardSnapshot& snapshot, qint64 changeCount);

private:
    const PasteboardSnapshot& current() const;

    PasteboardSnapshot m_current;
    qint64 m_currentAt = -1; // change count m_current belongs to
};
