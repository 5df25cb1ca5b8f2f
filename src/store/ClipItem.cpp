#include "ClipItem.h"

#include "Clock.h"
#include "Pinboard.h"
#include "StoredTexts.h"

ClipItem::ClipItem(const Content& content)
    : m_id(QUuid::createUuid())
    , m_createdAtMs(Clock::now().toMSecsSinceEpoch())
    , m_kindRaw(ClipKinds::rawValue(content.kind))
    , m_text(content.text)
    , m_imageWidth(content.imageWidth)
    , m_imageHeight(content.imageHeight)
    , m_filePaths(content.filePaths)
    , m_sourceBundleID(content.sourceBundleID)
    , m_sourceAppName(content.sourceAppName)
    , m_contentHash(content.contentHash)
{
    m_rtfData.set(content.rtfData);
    m_htmlData.set(content.htmlData);
    m_imageData.set(content.imageData);
    markSearchedChange();
}

ClipItem::ClipItem(const QUuid& id, const QDateTime& createdAt)
    : m_id(id)
    , m_createdAtMs(createdAt.toMSecsSinceEpoch())
    , m_kindRaw(ClipKinds::rawValue(ClipKind::text))
{
    markSearchedChange();
}

ClipItem::~ClipItem()
{
    if (m_pinboard)
        m_pinboard->m_items.removeOne(this);
}

void ClipItem::setId(const QUuid& id)
{
    // A text read from the store is found by the id.
    if (m_textInStore)
        setText(text());
    if (m_recognizedInStore)
        setRecognized(m_recognition, recognizedText());
    m_id = id;
    markDirty();
}

QDateTime ClipItem::createdAt() const
{
    return QDateTime::fromMSecsSinceEpoch(m_createdAtMs, Qt::UTC);
}

void ClipItem::setCreatedAt(const QDateTime& createdAt)
{
    m_createdAtMs = createdAt.toMSecsSinceEpoch();
    ++s_orderChanges;
    markDirty();
}

void ClipItem::setKindRaw(const QString& kindRaw)
{
    m_kindRaw = kindRaw;
    markSearchedChange();
    markDirty();
}

ClipKind ClipItem::kind() const
{
    return ClipKinds::fromRawValue(m_kindRaw).value_or(ClipKind::text);
}

std::optional<QString> ClipItem::text() const
{
    if (!m_textInStore)
        return m_text;
    if (const auto texts = m_storedText.lock())
        return texts->read(m_id);
    return std::nullopt;
}

void ClipItem::setText(const std::optional<QString>& text)
{
    m_text = text;
    m_textInStore = false;
    markSearchedChange();
    markDirty();
}

void ClipItem::markTextStored(const std::weak_ptr<StoredTexts>& texts)
{
    m_text.reset();
    m_storedText = texts;
    m_textInStore = true;
}

void ClipItem::setRtfData(const std::optional<QByteArray>& data)
{
    m_rtfData.set(data);
    markDirty();
}

void ClipItem::setHtmlData(const std::optional<QByteArray>& data)
{
    m_htmlData.set(data);
    markDirty();
}

void ClipItem::setImageData(const std::optional<QByteArray>& data)
{
    m_imageData.set(data);
    markDirty();
}

void ClipItem::setImageWidth(int width)
{
    m_imageWidth = width;
    markDirty();
}

void ClipItem::setImageHeight(int height)
{
    m_imageHeight = height;
    markDirty();
}

void ClipItem::setFilePaths(const QStringList& paths)
{
    m_filePaths = paths;
    markSearchedChange();
    markDirty();
}

QList<QUrl> ClipItem::fileURLs() const
{
    QList<QUrl> urls;
    urls.reserve(m_filePaths.size());
    for (const QString& path : m_filePaths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

void ClipItem::setSourceBundleID(const std::optional<QString>& bundleID)
{
    m_sourceBundleID = bundleID;
    markDirty();
}

void ClipItem::setSourceAppName(const std::optional<QString>& name)
{
    m_sourceAppName = name;
    markSearchedChange();
    markDirty();
}

void ClipItem::setContentHash(const QString& hash)
{
    const ClipHash changed(hash);
    if (changed != m_contentHash && m_recognition != Recognition::untried)
        setRecognized(Recognition::untried, std::nullopt);
    m_contentHash = changed;
    markDirty();
}

std::optional<QString> ClipItem::recognizedText() const
{
    if (m_recognition != Recognition::found)
        return std::nullopt;
    if (!m_recognizedInStore)
        return heldRecognizedText();
    if (const auto texts = m_storedText.lock())
        return texts->readRecognized(m_id);
    return std::nullopt;
}

void ClipItem::setRecognized(Recognition recognition, const std::optional<QString>& text)
{
    m_recognition = recognition;
    m_recognizedText = text ? std::make_unique<QString>(*text) : nullptr;
    m_recognizedInStore = false;
    markSearchedChange();
}

std::optional<QString> ClipItem::heldRecognizedText() const
{
    return m_recognizedText && !m_recognizedInStore ? std::optional<QString>(*m_recognizedText) : std::nullopt;
}

void ClipItem::markRecognizedStored(const std::weak_ptr<StoredTexts>& texts)
{
    m_recognizedText.reset();
    m_storedText = texts;
    m_recognizedInStore = true;
}

void ClipItem::setPinboard(const std::shared_ptr<Pinboard>& board)
{
    if (!m_unresolvedBoard.isNull()) {
        m_unresolvedBoard = QUuid();
        markDirty();
    }
    if (m_pinboard == board)
        return;
    if (m_pinboard)
        m_pinboard->m_items.removeOne(this);
    m_pinboard = board;
    if (m_pinboard && !m_deleted)
        m_pinboard->m_items.append(this);
    markDirty();
}

QUuid ClipItem::pinboardId() const
{
    return m_pinboard ? m_pinboard->id() : m_unresolvedBoard;
}
