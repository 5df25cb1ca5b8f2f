#include "settings/AppIconView.h"

#include "panel/ImageCache.h"
#include "panel/Symbols.h"

QIcon AppIconView::icon(const QString& bundleID)
{
    const QIcon icon = ImageCache::appIcon(bundleID);
    return icon.isNull() ? Symbols::icon(QStringLiteral("app.dashed")) : icon;
}
