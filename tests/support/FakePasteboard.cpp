#include "support/FakePasteboard.h"

void FakePasteboard::copy(const Contents& contents)
{
    m_contents = contents;
    ++m_changeCount;
    if (m_listener && reportsChanges)
        m_listener();
}

QStringList FakePasteboard::types()
{
    QStringList types = m_contents.markers;
    if (m_contents.string)
        types.append(QStringLiteral("text/plain"));
    if (m_contents.data.contains(PasteboardType::rtf))
        types.append(QStringLiteral("text/rtf"));
    if (m_contents.data.contains(PasteboardType::html))
        types.append(QStringLiteral("text/html"));
    if (m_contents.data.contains(PasteboardType::png))
        types.append(QStringLiteral("image/png"));
    if (m_contents.data.contains(PasteboardType::tiff))
        types.append(QStringLiteral("image/tiff"));
    if (!m_contents.fileURLs.isEmpty())
        types.append(QStringLiteral("text/uri-list"));
    return types;
}

std::optional<QString> FakePasteboard::string()
{
    ++m_contentReads;
    return m_contents.string;
}

std::optional<QByteArray> FakePasteboard::data(PasteboardType type)
{
    ++m_contentReads;
    const auto found = m_contents.data.constFind(type);
    if (found == m_contents.data.constEnd())
        return std::nullopt;
    return *found;
}

QList<QUrl> FakePasteboard::fileURLs()
{
    ++m_contentReads;
    return m_contents.fileURLs;
}

void FakePasteboard::clearContents()
{
    copy({});
}

void FakePasteboard::writeObjects(const PasteboardItem& item)
{
    Contents contents;
    contents.string = item.string();
    contents.data = item.data();
    copy(contents);
}

void FakePasteboard::writeObjects(const QList<QUrl>& fileURLs)
{
    Contents contents;
    contents.fileURLs = fileURLs;
    copy(contents);
}

void FakePasteboard::setString(const QString& string)
{
    Contents contents;
    contents.string = string;
    copy(contents);
}
