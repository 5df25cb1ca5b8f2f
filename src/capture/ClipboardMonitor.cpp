#include "ClipboardMonitor.h"

#include "FrontmostAppLookup.h"
#include "ImageTranscoding.h"
#include "SoundPlayer.h"
#include "SystemLog.h"
#include "AppSettings.h"
#include "ClipStore.h"
#include "Clock.h"
#include "ContentHash.h"

#include <QImage>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

bool isColor(const QString& text)
{
    // The length test only spares long texts the regular expression.
    if (text.size() != 4 && text.size() != 7)
        return false;
    static const QRegularExpression pattern(QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    return pattern.match(text).hasMatch();
}

ClipRef makeClip(ClipItem::Content content, ClipKind kind, const QByteArray& hashedData)
{
    content.kind = kind;
    content.contentHash = ClipboardMonitor::hash(ClipKinds::rawValue(kind), hashedData);
    return std::make_shared<ClipItem>(content);
}

} // namespace

ClipboardMonitor::ClipboardMonitor(ClipStore& store, AppSettings& settings, Pasteboard& pasteboard,
                                   FrontmostAppLookup& frontmost, SoundPlayer& sounds, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_store(store)
    , m_settings(settings)
    , m_lastChangeCount(pasteboard.changeCount())
    , m_frontmost(frontmost)
    , m_sounds(sounds)
{
    m_builder.setMaxThreadCount(1);
}

void ClipboardMonitor::start()
{
    if (!m_timer) {
        // A child of the monitor: it ends with it, so a tick never reaches a
        // monitor that is gone. Qt timers also fire while menus are open.
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &ClipboardMonitor::poll);
    }
    const bool reported = m_pasteboard.watchChanges([this] {
        if (!m_timer->isActive())
            m_timer->start();
    });
    m_timer->setSingleShot(reported);
    m_timer->setInterval(reported ? settleMs : pollIntervalMs);
    if (reported)
        poll();
    else
        m_timer->start();
}

ClipboardMonitor::~ClipboardMonitor()
{
    m_pasteboard.watchChanges({});
    m_pasteboard.cancelSnapshot();
    m_builder.waitForDone();
}

void ClipboardMonitor::stop()
{
    m_pasteboard.watchChanges({});
    if (m_timer)
        m_timer->stop();
    m_pasteboard.cancelSnapshot();
}

void ClipboardMonitor::poll()
{
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    // Advanced first: a change is handled once, even when nothing is recorded.
    m_lastChangeCount = count;
    // The source is the application in front when the change is seen, not
    // when its content has arrived.
    const std::optional<ClipItem::Content> from = source();
    if (!from) {
        m_pasteboard.cancelSnapshot();
        return;
    }
    m_pasteboard.requestSnapshot(stopMarkers(), [this, count, from = *from](const PasteboardSnapshot& snapshot) {
        if (!snapshot.failure.isEmpty())
            SystemLog::write(QStringLiteral("Paxlet: ") + snapshot.failure);
        // A later change, or one of our own writes, has taken its place.
        if (count != m_lastChangeCount)
            return;
        build(snapshot, from);
    });
}

void ClipboardMonitor::build(const PasteboardSnapshot& snapshot, const ClipItem::Content& source)
{
    if (skips(snapshot))
        return;
    const qint64 bytes = snapshot.string.value_or(QString()).size() * qint64(sizeof(QChar))
                         + snapshot.png.value_or(QByteArray()).size() + snapshot.tiff.value_or(QByteArray()).size();
    if (m_building == 0 && bytes <= largeContentBytes) {
        record(clipFrom(snapshot, source));
        return;
    }
    ++m_building;
    m_builder.start([this, snapshot, source] {
        const ClipRef clip = clipFrom(snapshot, source);
        // The monitor waits for its builder before it ends, so it is still
        // there; the call is dropped if it ends before the main thread runs it.
        QMetaObject::invokeMethod(
            this,
            [this, clip] {
                --m_building;
                // Dated when recorded, as a small content is.
                if (clip)
                    clip->setCreatedAt(Clock::now());
                record(clip);
            },
            Qt::QueuedConnection);
    });
}

void ClipboardMonitor::record(const ClipRef& clip)
{
    if (!clip)
        return;
    m_store.add(clip);
    if (m_settings.soundEffects())
        m_sounds.play(QStringLiteral("Tink"));
}

ClipRef ClipboardMonitor::capture()
{
    const std::optional<ClipItem::Content> from = source();
    if (!from)
        return nullptr;
    const PasteboardSnapshot snapshot = PasteboardSnapshot::read(m_pasteboard, stopMarkers());
    return skips(snapshot) ? nullptr : clipFrom(snapshot, *from);
}

bool ClipboardMonitor::skips(const PasteboardSnapshot& snapshot)
{
    if (snapshot.markedText) {
        const bool concealed = m_settings.excludeConcealed()
                               && (snapshot.types.contains(concealedType) || snapshot.types.contains(onePasswordType));
        (concealed ? m_skippedConcealed : m_skippedTransient).remember(*snapshot.markedText);
        return true;
    }
    // Each kind is known again only while its setting still excludes it.
    return snapshot.string
           && ((m_settings.excludeConcealed() && m_skippedConcealed.contains(*snapshot.string))
               || (m_settings.excludeTransient() && m_skippedTransient.contains(*snapshot.string)));
}

std::optional<ClipItem::Content> ClipboardMonitor::source()
{
    ClipItem::Content source;
    if (const std::optional<RunningApp> app = m_frontmost.frontmostApplication()) {
        if (app->bundleID && m_settings.isExcluded(*app->bundleID))
            return std::nullopt;
        source.sourceBundleID = app->bundleID;
        source.sourceAppName = app->localizedName;
    }
    return source;
}

QStringList ClipboardMonitor::stopMarkers() const
{
    QStringList markers;
    if (m_settings.excludeConcealed())
        markers << concealedType << onePasswordType;
    if (m_settings.excludeTransient())
        markers << transientType << autoGeneratedType;
    return markers;
}

ClipRef ClipboardMonitor::clipFrom(const PasteboardSnapshot& snapshot, const ClipItem::Content& source)
{
    // A snapshot that stopped at a marker holds no content: nothing is recorded.
    if (ClipRef clip = fileClip(snapshot, source))
        return clip;
    if (ClipRef clip = textClip(snapshot, source))
        return clip;
    return imageClip(snapshot, source);
}

ClipRef ClipboardMonitor::fileClip(const PasteboardSnapshot& snapshot, const ClipItem::Content& source)
{
    if (snapshot.fileURLs.isEmpty())
        return nullptr;
    ClipItem::Content content = source;
    for (const QUrl& url : snapshot.fileURLs)
        content.filePaths.append(url.toLocalFile());
    content.text = content.filePaths.join(QLatin1Char('\n'));
    return makeClip(content, ClipKind::file, content.text->toUtf8());
}

ClipRef ClipboardMonitor::textClip(const PasteboardSnapshot& snapshot, const ClipItem::Content& source)
{
    const std::optional<QString>& string = snapshot.string;
    if (!string)
        return nullptr;
    const QString trimmed = string->trimmed();
    if (trimmed.isEmpty())
        return nullptr;

    ClipItem::Content content = source;
    ClipKind kind = ClipKind::text;
    if (isLink(trimmed))
        kind = ClipKind::link;
    else if (isColor(trimmed))
        kind = ClipKind::color;

    if (kind == ClipKind::text) {
        content.text = *string;
        content.rtfData = snapshot.rtf;
        content.htmlData = snapshot.html;
    } else {
        content.text = trimmed;
    }
    // The hash is taken over the text exactly as copied, white space included.
    return makeClip(content, kind, string->toUtf8());
}

ClipRef ClipboardMonitor::imageClip(const PasteboardSnapshot& snapshot, const ClipItem::Content& source)
{
    const std::optional<Image> decoded = image(snapshot);
    if (!decoded)
        return nullptr;
    ClipItem::Content content = source;
    content.imageData = decoded->png;
    content.imageWidth = decoded->width;
    content.imageHeight = decoded->height;
    return makeClip(content, ClipKind::image, decoded->png);
}

std::optional<ClipboardMonitor::Image> ClipboardMonitor::image(const PasteboardSnapshot& snapshot)
{
    std::optional<QByteArray> png = snapshot.png;
    if (!png) {
        if (!snapshot.tiff)
            return std::nullopt;
        png = ImageTranscoding::transcode(*snapshot.tiff, "PNG");
        if (!png)
            return std::nullopt;
    }
    // PNG bytes that do not decode record nothing, even when a TIFF is offered.
    const QImage decoded = QImage::fromData(*png, "PNG");
    if (decoded.isNull())
        return std::nullopt;
    return Image{*png, decoded.width(), decoded.height()};
}

QString ClipboardMonitor::hash(const QString& kind, const QByteArray& data)
{
    return ContentHash::compute(kind, data);
}

bool ClipboardMonitor::isLink(const QString& text)
{
    // An http or https URL starts with its scheme; testing that first spares
    // long texts the scan for white space and the URL parser.
    if (!text.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return false;
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return !url.host().isEmpty();
}
