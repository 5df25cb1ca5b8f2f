#include "WaylandCompositor.h"

#include <QRegion>
#include <QWindow>

void WaylandCompositor::takePointerOnlyIn(QWindow& window, const QRegion& region) const
{
    window.setMask(region);
}
