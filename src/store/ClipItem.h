#pragma once

#include "ClipHash.h"
#include "ClipKind.h"
#include "StoredBytes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

class Pinboard;
class StoredTexts;

// One captured piece of clipboard content. A record belongs to the store's
// identity map: one object per stored clip for the whole run, so a reference
// stays valid across reloads. Every setter marks the record dirty; the next
// ClipStore::save() writes it.
class ClipItem {
public:
    // Whether the text shown in an image was looked for, and what came of
    // it; stored by its number.
    enum class Recognition : quint8 { untried = 0, nothingFound = 1, found = 2 };

    struct Content {
        ClipKind kind = ClipKind::text;
        std::optional<QString> text;
        std::optional<QByteArray> rtfData;
        std::optional<QByteArray> htmlData;
        std::optional<QByteArray> imageData;
        int imageWidth = 0;
        int imageHeight = 0;
        QStringList filePaths;
        std::optional<QString> sourceBundleID;
        std::optional<QString> sourceAppName;
        QString contentHash;
    };

    // A new clip: a fresh id, created now, not pinned, not yet stored.
    explicit ClipItem(const Content& content);
    // A record with every stored property given, as read back from storage.
    ClipItem(const QUuid& id, const QDateTime& createdAt);
    ~ClipItem();
    ClipItem(const ClipItem&) = delete;
    ClipItem& operator=(const ClipItem&) = delete;

    const QUuid& id() const { return m_id; }
    void setId(const QUuid& id);

    QDateTime createdAt() const;
    void setCreatedAt(const QDateTime& createdAt);
    // The same instant as milliseconds since 1970 (UTC), cheap to compare.
    qint64 createdAtMs() const { return m_createdAtMs; }

    const QString& kindRaw() const { return m_kindRaw; }
    void setKindRaw(const QString& kindRaw);
    // A raw value that names no kind counts as text.
    ClipKind kind() const;

    // A stored text is not held in memory: each call reads it from the
    // store (none when that fails).
    std::optional<QString> text() const;
    void setText(const std::optional<QString>& text);

    // RTF, HTML and image bytes live outside the record and are read on
    // request. RTF and HTML are the two rich forms of a text.
    bool hasRtfData() const { return m_rtfData.isPresent(); }
    std::optional<QByteArray> rtfData() const { return m_rtfData.bytes(); }
    void setRtfData(const std::optional<QByteArray>& data);

    bool hasHtmlData() const { return m_htmlData.isPresent(); }
    std::optional<QByteArray> htmlData() const { return m_htmlData.bytes(); }
    void setHtmlData(const std::optional<QByteArray>& data);

    bool hasImageData() const { return m_imageData.isPresent(); }
    std::optional<QByteArray> imageData() const { return m_imageData.bytes(); }
    void setImageData(const std::optional<QByteArray>& data);

    int imageWidth() const { return m_imageWidth; }
    void setImageWidth(int width);
    int imageHeight() const { return m_imageHeight; }
    void setImageHeight(int height);

    const QStringList& filePaths() const { return m_filePaths; }
    void setFilePaths(const QStringList& paths);
    QList<QUrl> fileURLs() const;

    const std::optional<QString>& sourceBundleID() const { return m_sourceBundleID; }
    void setSourceBundleID(const std::optional<QString>& bundleID);
    const std::optional<QString>& sourceAppName() const { return m_sourceAppName; }
    void setSourceAppName(const std::optional<QString>& name);

    QString contentHash() const { return m_contentHash.toString(); }
    // Other content is untried again.
    void setContentHash(const QString& hash);

    // The text recognised in an image clip; set through
    // ClipStore::recordRecognition(). Read from the store like the text.
    Recognition recognition() const { return m_recognition; }
    std::optional<QString> recognizedText() const;

    // Setting a board moves the clip from its previous board's items to the
    // new board's items; nullptr unpins it.
    const std::shared_ptr<Pinboard>& pinboard() const { return m_pinboard; }
    void setPinboard(const std::shared_ptr<Pinboard>& board);
    // The id of the board the clip is pinned to, also while that board is
    // known only on another computer; null when unpinned.
    QUuid pinboardId() const;

    // Changes whenever what the panel's search looks at changes: the text,
    // the recognised text, the kind, the file paths or the source
    // application's name.
    quint64 searchStamp() const { return m_searchStamp; }

private:
    friend class ClipStore;
    friend class ClipRows;

    void markDirty() { m_dirty = true; }
    void markSearchedChange() { m_searchStamp = ++s_searchedChanges; }
    // After the store wrote the text: it is read from there from now on.
    void markTextStored(const std::weak_ptr<StoredTexts>& texts);
    void setRecognized(Recognition recognition, const std::optional<QString>& text);
    // The recognised text while it is held to be written.
    std::optional<QString> heldRecognizedText() const;
    void markRecognizedStored(const std::weak_ptr<StoredTexts>& texts);

    // Raised whenever any clip's createdAt changes, so the store knows when
    // its newest-first list has to be put in order again.
    static inline quint64 s_orderChanges = 0;
    // Numbers the changes of searched fields of every clip.
    static inline quint64 s_searchedChanges = 0;

    QUuid m_id;
    qint64 m_createdAtMs = 0;
    QString m_kindRaw;
    std::optional<QString> m_text; // while held
    std::weak_ptr<StoredTexts> m_storedText; // else where to read it, and the recognised text
    StoredBytes m_rtfData;
    StoredBytes m_htmlData;
    StoredBytes m_imageData;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    QStringList m_filePaths;
    std::optional<QString> m_sourceBundleID;
    std::optional<QString> m_sourceAppName;
    ClipHash m_contentHash;
    // Held apart, like m_text while it is held: few clips have one.
    std::unique_ptr<QString> m_recognizedText;
    std::shared_ptr<Pinboard> m_pinboard;
    // The id of a board this clip is pinned to on another computer, while
    // that board is not known here; kept in the pinboard column until the
    // board arrives (or its deletion does).
    QUuid m_unresolvedBoard;
    quint64 m_searchStamp = 0;

    Recognition m_recognition = Recognition::untried;
    bool m_recognizedInStore = true; // what the file holds is current
    bool m_textInStore = false;
    bool m_dirty = false;   // changed since the last save
    bool m_stored = false;  // has a row in the store file
    bool m_deleted = false; // removed from the store; no longer listed
    bool m_inStore = false; // part of the store's identity map
};

using ClipRef = std::shared_ptr<ClipItem>;
