#include "HelpBook.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

using HelpBook::Page;

constexpr EnumTable<Page, HelpBook::pages.size()> pageTable{{{
    {Page::panel, "panel"},
    {Page::pinboards, "pinboards"},
    {Page::settingsGeneral, "settings-general"},
    {Page::settingsPasting, "settings-pasting"},
    {Page::settingsRules, "settings-rules"},
    {Page::settingsUpdates, "settings-updates"},
    {Page::settingsSync, "settings-sync"},
    {Page::searchingImages, "searching-images"},
}}};

const QString startPage = QStringLiteral("index.html");

bool isReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QString HelpBook::rawValue(Page page)
{
    return pageTable.rawValue(page);
}

std::optional<HelpBook::Page> HelpBook::pageFromRawValue(const QString& raw)
{
    return pageTable.fromRawValue(raw);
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
