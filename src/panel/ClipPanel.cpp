#include "panel/ClipPanel.h"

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
