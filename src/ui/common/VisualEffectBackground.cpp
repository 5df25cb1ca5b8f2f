#include "VisualEffectBackground.h"

#include <QPainter>
#include <QPainterPath>

VisualEffectBackground::VisualEffectBackground(qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void VisualEffectBackground::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerRadius = radius;
    update();
}

QColor VisualEffectBackground::material()
{
    return QColor(30, 30, 32, 214);
}

void VisualEffectBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    painter.fillPath(outline, material());
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1));
    painter.drawPath(outline);
}
