#include "DragProvider.h"

#include "ClipItem.h"

#include <QFileInfo>
#include <QMimeData>

namespace {

QMimeData* textProvider(const ClipItem& item)
{
    auto* data = new QMimeData;
    data->setText(item.text().value_or(QString()));
    return data;
}

// A text with its formatting, for programs that take it.
QMimeData* formattedTextProvider(const ClipItem& item)
{
    QMimeData* data = textProvider(item);
    if (const std::optional<QByteArray> html = item.htmlData())
        data->setData(QStringLiteral("text/html"), *html);
    if (const std::optional<QByteArray> rtf = item.rtfData())
        data->setData(QStringLiteral("text/rtf"), *rtf);
    return data;
}

QMimeData* linkProvider(const ClipItem& item)
{
    if (!item.text())
        return textProvider(item);
    const QUrl url(*item.text(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return textProvider(item);
    QMimeData* data = textProvider(item);
    data->setUrls({url});
    return data;
}

QMimeData* imageProvider(const ClipItem& item)
{
    const std::optional<QByteArray> png = item.imageData();
    if (!png)
        return textProvider(item);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), *png);
    return data;
}

QMimeData* fileProvider(const ClipItem& item)
{
    const QList<QUrl> urls = item.fileURLs();
    const QFileInfo first(urls.isEmpty() ? QString() : urls.first().toLocalFile());
    if (!first.isAbsolute() || !first.isReadable())
        return textProvider(item);
    auto* data = new QMimeData;
    data->setUrls({urls.first()});
    return data;
}

} // namespace

QMimeData* DragProvider::provider(const ClipItem& item)
{
    switch (item.kind()) {
    case ClipKind::link:
        return linkProvider(item);
    case ClipKind::image:
        return imageProvider(item);
    case ClipKind::file:
        return fileProvider(item);
    case ClipKind::text:
        return formattedTextProvider(item);
    case ClipKind::color:
        break;
    }
    return textProvider(item);
}
