#include "Pinboard.h"

#include "Clock.h"

const QStringList Pinboard::palette{
    QStringLiteral("#FF5F57"), QStringLiteral("#FEBC2E"), QStringLiteral("#28C840"),
    QStringLiteral("#0A84FF"), QStringLiteral("#BF5AF2"), QStringLiteral("#FF9F0A"),
    QStringLiteral("#64D2FF"), QStringLiteral("#8E8E93"),
};

Pinboard::Pinboard(const QString& name, const QString& colorHex)
    : m_id(QUuid::createUuid())
    , m_name(name)
    , m_colorHex(colorHex)
    , m_createdAt(Clock::now())
{
}

Pinboard::Pinboard(const QUuid& id, const QDateTime& createdAt)
    : m_id(id)
    , m_createdAt(createdAt)
{
}

void Pinboard::setName(const QString& name)
{
    m_name = name;
    m_dirty = true;
}

void Pinboard::setColorHex(const QString& colorHex)
{
    m_colorHex = colorHex;
    m_dirty = true;
}

void Pinboard::setCreatedAt(const QDateTime& createdAt)
{
    m_createdAt = createdAt;
    m_dirty = true;
}
