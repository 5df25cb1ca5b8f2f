#include "HelpBook.h"


#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString startPage = QStringLiteral("index.html");

bool isReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QString HelpBook::rawValue(Page page)
{
    switch (page) {
    case Page::panel:
        return QStringLiteral("panel");
    case Page::pinboards:
        return QStringLiteral("pinboards");
    case Page::settingsGeneral:
        return QStringLiteral("settings-general");
    case Page::settingsPasting:
        return QStringLiteral("settings-pasting");
    case Page::settingsRules:
        return QStringLiteral("settings-rules");
    case Page::settingsUpdates:
        return QStringLiteral("settings-updates");
    case Page::settingsSync:
        break;
    }
    return QStringLiteral("settings-sync");
}

std::optional<HelpBook::Page> HelpBook::pageFromRawValue(const QString& raw)
{
    for (const Page page : pages) {
        if (rawValue(page) == raw)
            return page;
    }
    return std::nullopt;
}

QString HelpBook::folder()
{
    const QString besideBuild = QStringLiteral(PAXLET_HELP_SOURCE_DIR);
    if (QFileInfo(besideBuild).isDir())
        return besideBuild;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("paxlet/help"),
                                  QStandardPaths::LocateDirectory);
}

std::optional<QUrl> HelpBook::url(std::optional<Page> page, const QString& bookFolder)
{
    if (bookFolder.isEmpty())
        return std::nullopt;
    const QDir book(bookFolder);
    if (page) {
        const QString pageFile = book.filePath(rawValue(*page) + QStringLiteral(".html"));
        if (isReadableFile(pageFile))
            return QUrl::fromLocalFile(pageFile);
    }
    const QString index = book.filePath(startPage);
    if (!isReadableFile(index))
        return std::nullopt;
    QUrl url = QUrl::fromLocalFile(index);
    if (page)
        url.setFragment(rawValue(*page));
    return url;
}

void HelpBook::open(std::optional<Page> page, UrlOpener& opener)
{
    if (const std::optional<QUrl> target = url(page, folder()))
        opener.openUrl(*target);
}
