#pragma once

#include "Pasteboard.h"

#include <QMap>

// A clipboard held in memory. copy() plays another application copying;
// the write operations behave like the real clipboard's, each counting one
// change. Every read of contents is counted, so tests see when content is
// read.
class FakePasteboard : public Pasteboard {
public:
    struct Contents {
        QStringList markers; // extra type identifiers, e.g. marker types
        std::optional<QString> string;
        QMap<PasteboardType, QByteArray> data;
        QList<QUrl> fileURLs;
    };

    // Another application puts new contents on the clipboard.
    void copy(const Contents& contents);
    const Contents& contents() const { return m_contents; }
    int contentReads() const { return m_contentReads; }

    qint64 changeCount() const override
    {
        ++changeCountReads;
        return m_changeCount;
    }
    // Reports every change to the listener where `reportsChanges`.
    bool watchChanges(ChangeListener listener) override
    {
        m_listener = std::move(listener);
        return reportsChanges;
    }
    QStringList types() override;
    std::optional<QString> string() override;
    std::optional<QByteArray> data(PasteboardType type) override;
    QList<QUrl> fileURLs() override;

    void clearContents() override;
    void writeObjects(const PasteboardItem& item) override;
    void writeObjects(const QList<QUrl>& fileURLs) override;
    void setString(const QString& string) override;
    // Kept in `selection` where `hasSelection`, as X11 has one.
    bool setSelectionString(const QString& string) override
    {
        if (hasSelection)
            selection = string;
        return hasSelection;
    }

    bool isInterrupted() const override { return interrupted; }

    bool hasSelection = true;
    bool interrupted = false;
    std::optional<QString> selection;
    bool reportsChanges = false;
    mutable int changeCountReads = 0;

private:
    Contents m_contents;
    ChangeListener m_listener;
    qint64 m_changeCount = 0;
    int m_contentReads = 0;
};
