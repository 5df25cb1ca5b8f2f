#include "ImageCache.h"

#include "IconTheme.h"
#include "DesktopEntries.h"
#include "ClipItem.h"

#include <QBuffer>
#include <QCache>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Thumbnails are weighed by their size in bytes. 64 MiB holds at least 70
// thumbnails of the largest kind (480 × 480 pixels, 32 bits: 0.9 MiB), and
// about twice as many of the usual wide screenshots, far more than a panel
// shows at once; the least recently used go first.
constexpr qsizetype thumbnailBytes = 64 * 1024 * 1024;
// Icons are counted: one per application.
constexpr qsizetype iconCount = 256;

QCache<QString, QImage>& thumbnails()
{
    static QCache<QString, QImage> cache(thumbnailBytes);
    return cache;
}

QCache<QString, QIcon>& icons()
{
    static QCache<QString, QIcon> cache(iconCount);
    return cache;
}

// `size` shrunk so that its longer side is at most `maxPixel`.
QSize limited(const QSize& size, int maxPixel)
{
    const int longer = qMax(size.width(), size.height());
    if (longer <= maxPixel)
        return size;
    const qreal factor = qreal(maxPixel) / longer;
    return QSize(qMax(1, qRound(size.width() * factor)), qMax(1, qRound(size.height() * factor)));
}

// Decodes at the reduced size where the format allows it (JPEG scales while
// decoding), else decodes and scales down. The orientation recorded in the
// image (EXIF) is applied after scaling; the limit holds for either
// orientation since it bounds the longer side.
QImage decodeThumbnail(const QByteArray& data, int maxPixel)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid())
        reader.setScaledSize(limited(stored, maxPixel));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    const QSize wanted = limited(image.size(), maxPixel);
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The icon named by a desktop entry: a file when it is an absolute path,
// else a name in the icon theme. An application without a usable icon gets
// the theme's generic application icon.
QIcon iconFromEntry(const QString& icon)
{
    QIcon found;
    if (QFileInfo(icon).isAbsolute()) {
        if (QFileInfo(icon).isReadable())
            found = QIcon(icon);
    } else if (!icon.isEmpty()) {
        found = QIcon::fromTheme(icon);
    }
    return found.isNull() ? QIcon::fromTheme(QStringLiteral("application-x-executable")) : found;
}

} // namespace

QImage ImageCache::thumbnail(const ClipItem& item, int maxPixel)
{
    const QString key = item.id().toString(QUuid::WithoutBraces);
    if (const QImage* hit = thumbnails().object(key))
        return *hit;
    if (maxPixel <= 0)
        return QImage();
    const std::optional<QByteArray> data = item.imageData();
    if (!data)
        return QImage();
    const QImage image = decodeThumbnail(*data, maxPixel);
    if (image.isNull())
        return image;
    thumbnails().insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

QIcon ImageCache::appIcon(const std::optional<QString>& bundleID)
{
    if (!bundleID)
        return QIcon();
    if (const QIcon* hit = icons().object(*bundleID))
        return *hit;
    const std::optional<DesktopEntry> entry = DesktopEntries::find(*bundleID);
    if (!entry)
        return QIcon();
    IconTheme::ensureChosen();
    const QIcon icon = iconFromEntry(entry->icon);
    if (icon.isNull())
        return icon;
    icons().insert(*bundleID, new QIcon(icon));
    return icon;
}
