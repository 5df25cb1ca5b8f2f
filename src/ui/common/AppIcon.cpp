#include "AppIcon.h"

#include <QGuiApplication>

namespace AppIcon {

QIcon icon()
{
    const QIcon own = QGuiApplication::windowIcon();
    return own.isNull() ? QIcon(QStringLiteral(":/icons/paxlet.svg")) : own;
}

} // namespace AppIcon
