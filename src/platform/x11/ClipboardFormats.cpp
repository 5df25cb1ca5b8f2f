#include "ClipboardFormats.h"

#include "Pasteboard.h"
#include "UriList.h"

#include <QMimeData>

namespace ClipboardFormats {

namespace {

// Selection-protocol targets and Qt's own image pseudo-format: never content.
const QStringList metaTargets{QStringLiteral("TARGETS"),      QStringLiteral("MULTIPLE"),
                              QStringLiteral("TIMESTAMP"),    QStringLiteral("SAVE_TARGETS"),
                              QStringLiteral("DELETE"),       QStringLiteral("INCR"),
                              QStringLiteral("application/x-qt-image")};

} // namespace

QString writeFormat(PasteboardType type)
{
    switch (type) {
    case PasteboardType::rtf:
        return rtfFormats.first();
    case PasteboardType::html:
        return html;
    case PasteboardType::png:
        return QStringLiteral("image/png");
    case PasteboardType::tiff:
        return QStringLiteral("image/tiff");
    }
    return {};
}

QStringList readFormats(PasteboardType type)
{
    return type == PasteboardType::rtf ? rtfFormats : QStringList{writeFormat(type)};
}

QString firstOffered(const QStringList& candidates, const QStringList& offered)
{
    for (const QString& candidate : candidates) {
        if (offered.contains(candidate))
            return candidate;
    }
    return {};
}

QString decodeText(const QString& format, const QByteArray& bytes)
{
    if (format == textFormats.last())
        return QString::fromLatin1(bytes);
    QString text = QString::fromUtf8(bytes);
    if (format == plainText || format == plainTextUtf8)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

std::optional<QString> text(const QStringList& offered, const FormatReader& read)
{
    const QString format = firstOffered(textFormats, offered);
    const std::optional<QByteArray> bytes = format.isEmpty() ? std::nullopt : read(format);
    if (!bytes)
        return std::nullopt;
    return decodeText(format, *bytes);
}

std::optional<QByteArray> data(PasteboardType type, const QStringList& offered, const FormatReader& read)
{
    const QString format = firstOffered(readFormats(type), offered);
    return format.isEmpty() ? std::nullopt : read(format);
}

QList<QUrl> fileURLs(const QStringList& offered, const FormatReader& read)
{
    if (offered.contains(uriList)) {
        if (const std::optional<QByteArray> list = read(uriList))
            return UriList::localFileURLs(*list);
    }
    if (offered.contains(gnomeCopiedFiles)) {
        if (const std::optional<QByteArray> list = read(gnomeCopiedFiles))
            return UriList::copiedFileURLs(*list);
    }
    return {};
}

QStringList contentTypes(const QStringList& offered)
{
    QStringList types;
    for (const QString& format : offered) {
        if (!metaTargets.contains(format))
            types.append(format);
    }
    if (types.contains(passwordManagerHint) && !types.contains(PasteboardMarker::concealed))
        types.append(PasteboardMarker::concealed);
    return types;
}

QMimeData* mimeData(const PasteboardItem& item)
{
    auto* data = new QMimeData;
    if (item.string()) {
        data->setText(*item.string());
        data->setData(plainTextUtf8, item.string()->toUtf8());
    }
    for (auto it = item.data().cbegin(); it != item.data().cend(); ++it)
        data->setData(writeFormat(it.key()), it.value());
    return data;
}

QMimeData* mimeData(const QList<QUrl>& fileURLs)
{
    auto* data = new QMimeData;
    data->setUrls(fileURLs);
    QByteArray copied("copy");
    for (const QUrl& url : fileURLs)
        copied += '\n' + url.toEncoded();
    data->setData(gnomeCopiedFiles, copied);
    return data;
}

} // namespace ClipboardFormats
