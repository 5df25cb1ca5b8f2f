#include "panel/ClipPanel.h"

#include "platform/X11Compositor.h"

#include <QPainterPath>
#include <QRegion>

ClipPanel::ClipPanel(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Paxlet"));
}

void ClipPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

void ClipPanel::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    updateMask();
}

void ClipPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void ClipPanel::updateMask()
{
    if (m_cornerRadius <= 0 || X11Compositor::isActive()) {
        clearMask();
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
