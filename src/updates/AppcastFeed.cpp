#include "AppcastFeed.h"

#include "VersionNumber.h"

#include <QXmlStreamReader>

namespace {
constexpr QLatin1StringView appcastNamespace{"http://www.andymatuschak.org/xml-namespaces/sparkle"};

bool isAppcast(const QXmlStreamReader& reader, QLatin1StringView name)
{
    return reader.namespaceUri() == appcastNamespace && reader.name() == name;
}

bool isPlain(const QXmlStreamReader& reader, QLatin1StringView name)
{
    return reader.namespaceUri().isEmpty() && reader.name() == name;
}

QString text(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

QUrl url(const QString& text)
{
    return QUrl(text, QUrl::StrictMode);
}

void readEnclosure(QXmlStreamReader& reader, AppcastItem& item)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    item.enclosureUrl = url(attributes.value(QLatin1StringView("url")).toString().trimmed());
    bool ok = false;
    const qint64 length = attributes.value(QLatin1StringView("length")).toLongLong(&ok);
    item.length = ok && length > 0 ? length : 0;
    item.edSignature = attributes.value(appcastNamespace, QLatin1StringView("edSignature")).toString().trimmed();
    // Older feeds put the versions on the enclosure.
    if (item.buildVersion.isEmpty())
        item.buildVersion = attributes.value(appcastNamespace, QLatin1StringView("version")).toString().trimmed();
    if (item.displayVersion.isEmpty())
        item.displayVersion =
            attributes.value(appcastNamespace, QLatin1StringView("shortVersionString")).toString().trimmed();
    reader.skipCurrentElement();
}

AppcastItem readItem(QXmlStreamReader& reader)
{
    AppcastItem item;
    while (reader.readNextStartElement()) {
        if (isAppcast(reader, QLatin1StringView("version")))
            item.buildVersion = text(reader);
        else if (isAppcast(reader, QLatin1StringView("shortVersionString")))
            item.displayVersion = text(reader);
        else if (isAppcast(reader, QLatin1StringView("releaseNotesLink")))
            item.releaseNotesLink = url(text(reader));
        else if (isPlain(reader, QLatin1StringView("description")))
            item.description = text(reader);
        else if (isPlain(reader, QLatin1StringView("enclosure")))
            readEnclosure(reader, item);
        else
            reader.skipCurrentElement();
    }
    if (item.displayVersion.isEmpty())
        item.displayVersion = item.buildVersion;
    return item;
}

QList<AppcastItem> readChannel(QXmlStreamReader& reader)
{
    QList<AppcastItem> items;
    while (reader.readNextStartElement()) {
        if (isPlain(reader, QLatin1StringView("item")))
            items.append(readItem(reader));
        else
            reader.skipCurrentElement();
    }
    return items;
}
} // namespace

AppcastFeed AppcastFeed::parse(const QByteArray& xml)
{
    AppcastFeed feed;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || !isPlain(reader, QLatin1StringView("rss"))) {
        feed.m_problem = reader.hasError() ? reader.errorString() : QStringLiteral("not an RSS feed");
        return feed;
    }
    while (reader.readNextStartElement()) {
        if (isPlain(reader, QLatin1StringView("channel")))
            feed.m_items.append(readChannel(reader));
        else
            reader.skipCurrentElement();
    }
    // Reading to the end catches faults after the last item as well.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        feed.m_problem = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        feed.m_items.clear();
    }
    return feed;
}

std::optional<AppcastItem> AppcastFeed::newestAfter(const QString& currentBuild) const
{
    std::optional<AppcastItem> newest;
    for (const AppcastItem& item : m_items) {
        if (!item.isComplete() || VersionNumber::compare(item.buildVersion, currentBuild) <= 0)
            continue;
        if (!newest || VersionNumber::compare(item.buildVersion, newest->buildVersion) > 0)
            newest = item;
    }
    return newest;
}
