#include "BoardChip.h"

#include "PanelStyle.h"
#include "Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int symbolSize = 11;
constexpr int dotSize = 9;
constexpr int spacing = 6;
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 5;

} // namespace

BoardChip::BoardChip(const QString& title, const std::optional<QString>& symbol, const QColor& color, bool isSelected,
                     std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_isSelected(isSelected)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QColor BoardChip::fill(const QColor& color, bool isSelected)
{
    if (!isSelected)
        return Qt::transparent;
    QColor filled = color;
    filled.setAlphaF(color.alphaF() * 0.28);
    return filled;
}

QColor BoardChip::outline(bool isSelected)
{
    return isSelected ? QColor(Qt::transparent) : PanelStyle::primary(0.12);
}

QFont BoardChip::titleFont() const
{
    return PanelStyle::font(12, m_isSelected ? QFont::DemiBold : QFont::Normal);
}

int BoardChip::markWidth() const
{
    return m_symbol ? QFontMetrics(PanelStyle::font(symbolSize)).height() : PanelStyle::scaled(dotSize);
}

QSize BoardChip::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    const int content = std::max(metrics.height(), markWidth());
    return QSize(horizontalPadding + markWidth() + spacing + metrics.horizontalAdvance(text()) + horizontalPadding,
                 verticalPadding + content + verticalPadding);
}

void BoardChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.setBrush(fill(m_color, m_isSelected));
    painter.setPen(QPen(outline(m_isSelected), 1));
    painter.drawRoundedRect(capsule, radius, radius);

    const qreal middle = rect().height() / 2.0;
    const int mark = markWidth();
    const QRectF markRect(horizontalPadding, middle - mark / 2.0, mark, mark);
    if (m_symbol) {
        Symbols::icon(*m_symbol, PanelStyle::primary()).paint(&painter, markRect.toAlignedRect());
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(markRect);
    }
    painter.setFont(titleFont());
    painter.setPen(PanelStyle::primary());
    painter.drawText(QRectF(markRect.right() + spacing, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}
