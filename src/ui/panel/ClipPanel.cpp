#include "ClipPanel.h"

#include "Compositor.h"

#include <QPainterPath>
#include <QRegion>

ClipPanel::ClipPanel(const Compositor& compositor, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_compositor(compositor)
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
    if (m_cornerRadius <= 0 || m_compositor.blendsTranslucency()) {
        clearMask();
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
