#include "StatusRow.h"

#include "Symbols.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int symbolSize = 16;
}

StatusRow::StatusRow(QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    m_symbol->setObjectName(QStringLiteral("statusSymbol"));
    m_text->setObjectName(QStringLiteral("statusText"));
    m_symbol->setFixedSize(symbolSize, symbolSize);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_symbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 0, Qt::AlignVCenter);
    layout->addStretch();
}

void StatusRow::setStatus(const QString& symbolName, const QColor& color, const QString& text)
{
    m_symbolName = symbolName;
    const QColor tint = color.isValid() ? color : palette().color(QPalette::PlaceholderText);
    m_symbol->setPixmap(Symbols::icon(symbolName, tint).pixmap(QSize(symbolSize, symbolSize), devicePixelRatioF()));
    m_text->setText(text);
    m_symbol->setAccessibleName(text);
}

QString StatusRow::text() const
{
    return m_text->text();
}

QColor StatusRow::green()
{
    return QColor(52, 199, 89);
}

QColor StatusRow::orange()
{
    return QColor(255, 149, 0);
}

QColor StatusRow::blue()
{
    return QColor(0, 122, 255);
}
