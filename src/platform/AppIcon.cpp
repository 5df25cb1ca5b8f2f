#include "platform/AppIcon.h"

#include <QGuiApplication>

namespace AppIcon {

QIcon icon()
{
    const QIcon own = QGuiApplication::windowIcon();
    return own.isNull() ? QIcon::fromTheme(QStringLiteral("edit-paste")) : own;
}

} // namespace AppIcon
