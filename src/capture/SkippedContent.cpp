#include "SkippedContent.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

SkippedContent::SkippedContent()
{
    std::array<quint32, 8> key;
    QRandomGenerator::system()->fillRange(key.data(), qsizetype(key.size()));
    m_key = QByteArray(reinterpret_cast<const char*>(key.data()), sizeof key);
}

void SkippedContent::remember(const QString& text)
{
    const Known entry = known(text);
    if (m_known.contains(entry))
        return;
    if (m_known.size() >= capacity)
        m_known.removeFirst();
    m_known.append(entry);
}

bool SkippedContent::contains(const QString& text) const
{
    // Most texts have no remembered text of their length: they are not hashed.
    const auto sameLength = [&](const Known& entry) { return entry.length == text.size(); };
    if (std::none_of(m_known.cbegin(), m_known.cend(), sameLength))
        return false;
    return m_known.contains(known(text));
}

SkippedContent::Known SkippedContent::known(const QString& text) const
{
    return {text.size(), QMessageAuthenticationCode::hash(text.toUtf8(), m_key, QCryptographicHash::Sha256)};
}
