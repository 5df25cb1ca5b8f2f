#include "UriList.h"

namespace UriList {

namespace {

// A file URL for this computer, or an invalid URL.
QUrl localFileURL(const QByteArray& line)
{
    QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return {};
    if (url.host() == QLatin1String("localhost"))
        url.setHost(QString());
    if (!url.host().isEmpty() || !url.path().startsWith(QLatin1Char('/')))
        return {};
    return url;
}

QList<QUrl> localFileURLs(const QList<QByteArray>& lines)
{
    QList<QUrl> urls;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const QUrl url = localFileURL(trimmed);
        if (url.isValid())
            urls.append(url);
    }
    return urls;
}

// The list without the NUL bytes some file managers end it with.
QByteArray withoutTrailingNuls(QByteArray list)
{
    while (list.endsWith('\0'))
        list.chop(1);
    return list;
}

} // namespace

QList<QUrl> localFileURLs(const QByteArray& list)
{
    // Lines end in CRLF as the format asks, or in LF alone; a NUL inside a
    // line makes that line unusable.
    return localFileURLs(withoutTrailingNuls(list).split('\n'));
}

QList<QUrl> copiedFileURLs(const QByteArray& list)
{
    QList<QByteArray> lines = withoutTrailingNuls(list).split('\n');
    const QByteArray action = lines.takeFirst().trimmed();
    if (action != "copy" && action != "cut")
        return {};
    return localFileURLs(lines);
}

} // namespace UriList
