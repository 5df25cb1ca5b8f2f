#include "AppIconView.h"

#include "DesktopEntries.h"
#include "ImageCache.h"
#include "Symbols.h"

QIcon AppIconView::icon(const QString& bundleID)
{
    const QIcon icon = ImageCache::appIcon(bundleID);
    return icon.isNull() ? Symbols::icon(QStringLiteral("app.dashed")) : icon;
}

QString AppIconView::displayName(const ExcludedApp& app)
{
    const std::optional<DesktopEntry> entry = DesktopEntries::find(app.bundleID);
    if (!entry)
        return app.name;
    QString shown = entry->name;
    const QString appSuffix = QStringLiteral(".app");
    if (shown.endsWith(appSuffix))
        shown.chop(appSuffix.size());
    return shown;
}
