#include "UriList.h"

namespace UriList {

QList<QUrl> localFileURLs(const QByteArray& list)
{
    QList<QUrl> urls;
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("file"))
            continue;
        if (url.host() == QLatin1String("localhost"))
            url.setHost(QString());
        if (!url.host().isEmpty() || !url.path().startsWith(QLatin1Char('/')))
            continue;
        urls.append(url);
    }
    return urls;
}

} // namespace UriList
