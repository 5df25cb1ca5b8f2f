#include "ClipPanel.h"

#include "Compositor.h"
#include "Shadow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <algorithm>

ClipPanel::ClipPanel(const Compositor& compositor, QWidget* parent)
    : QWidget(parent, (compositor.showsLonePopups() ? Qt::Popup : Qt::Window) | Qt::FramelessWindowHint
                          | Qt::WindowStaysOnTopHint)
    , m_compositor(compositor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Paxlet"));
    setAccessibleName(QCoreApplication::translate("ClipPanel", "Paxlet – Verlauf"));
}

void ClipPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
    updateShape();
    releasePointer();
}

void ClipPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    // A menu is a window of its own and would stay open.
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->isVisible())
            menu->close();
    }
    emit hidden();
}

bool ClipPanel::eventFilter(QObject* watched, QEvent* event)
{
    // When the last menu above the panel closes, Qt hands the pointer grab
    // back to the panel, and takes it again as the pointer comes back;
    // both are undone at once, before the pointer can reach another window.
    const bool menuClosed = event->type() == QEvent::Hide && watched != this && watched->isWidgetType() &&
                            static_cast<QWidget*>(watched)->windowType() == Qt::Popup;
    const bool crossed = (event->type() == QEvent::Enter || event->type() == QEvent::Leave) && watched == this;
    if (menuClosed || crossed)
        releasePointer();
    return false;
}

void ClipPanel::releasePointer()
{
    auto release = [this] {
        if (isVisible() && windowHandle())
            windowHandle()->setMouseGrabEnabled(false);
    };
    release();
    QTimer::singleShot(0, this, release);
}

void ClipPanel::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    updateShape();
}

void ClipPanel::setFrame(const QRect& frame, const QRect& screen)
{
    const int shadow = m_compositor.blendsTranslucency() ? shadowMargin : 0;
    const auto room = [shadow](int space) { return std::clamp(space, 0, shadow); };
    const QMargins margins(room(frame.left() - screen.left()), room(frame.top() - screen.top()),
                           room(screen.right() - frame.right()), room(screen.bottom() - frame.bottom()));
    setContentsMargins(margins);
    const QRect outer = frame.marginsAdded(margins);
    // A fixed size makes tiling compositors float the window.
    if (!m_compositor.showsLonePopups())
        setFixedSize(outer.size());
    setGeometry(outer);
    updateShape();
}

void ClipPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateShape();
}

QPainterPath ClipPanel::outline() const
{
    QPainterPath path;
    path.addRoundedRect(surface(), m_cornerRadius, m_cornerRadius);
    return path;
}

QRegion ClipPanel::outlineRegion() const
{
    return QRegion(outline().toFillPolygon().toPolygon());
}

void ClipPanel::updateShape()
{
    const bool framed = surface() != rect();
    if (framed || m_cornerRadius <= 0 || m_compositor.blendsTranslucency())
        clearMask();
    else
        setMask(outlineRegion());
    if (!windowHandle())
        return;
    m_compositor.blurBehind(*windowHandle(), framed ? outlineRegion() : QRegion());
    m_compositor.takePointerOnlyIn(*windowHandle(), framed ? QRegion(surface()) : QRegion());
}

void ClipPanel::paintEvent(QPaintEvent*)
{
    if (surface() == rect())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only around the surface: under it the shadow would darken the
    // translucent material.
    QPainterPath around;
    around.addRect(rect());
    painter.setClipPath(around.subtracted(outline()));
    Shadow::paint(painter, surface(), m_cornerRadius, shadowBlur, shadowOpacity, shadowOffset);
}
