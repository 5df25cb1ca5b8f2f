#include "SkippedContent.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>

SkippedContent::SkippedContent()
{
    std::array<quint32, 8> key;
    QRandomGenerator::system()->fillRange(key.data(), qsizetype(key.size()));
    m_key = QByteArray(reinterpret_cast<const char*>(key.data()), sizeof key);
}

void SkippedContent::remember(const QString& text)
{
    const QByteArray known = digest(text);
    if (m_digests.contains(known))
        return;
    if (m_digests.size() >= capacity)
        m_digests.removeFirst();
    m_digests.append(known);
}

bool SkippedContent::contains(const QString& text) const
{
    return m_digests.contains(digest(text));
}

QByteArray SkippedContent::digest(const QString& text) const
{
    return QMessageAuthenticationCode::hash(text.toUtf8(), m_key, QCryptographicHash::Sha256);
}
