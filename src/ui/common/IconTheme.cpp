#include "IconTheme.h"

#include <QIcon>
#include <QStandardPaths>

namespace {

void choose()
{
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != QLatin1String("hicolor"))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList iconFolders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& folder : iconFolders) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace

void IconTheme::ensureChosen()
{
    static const bool chosen = (choose(), true);
    Q_UNUSED(chosen);
}
