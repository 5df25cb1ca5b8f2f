#pragma once

#include "EnumTable.h"
#include "UrlOpener.h"

#include <QString>
#include <QUrl>

#include <array>
#include <optional>

// The help book: German HTML pages shipped with Paxlet (the folder "help"
// of the sources, installed to share/paxlet/help), opened in the user's
// browser. Each page is the file named by the page's raw value followed by
// ".html" and carries an element whose id is the raw value.
namespace HelpBook {

enum class Page {
    panel,
    pinboards,
    settingsGeneral,
    settingsPasting,
    settingsRules,
    settingsUpdates,
    settingsSync,
    searchingImages,
};

inline constexpr std::array<Page, 8> pages = EnumTable<Page, 8>::values();

// "panel", "pinboards", "settings-general", "settings-pasting",
// "settings-rules", "settings-updates", "settings-sync", "searching-images".
QString rawValue(Page page);
// The page with exactly this raw value, or none.
std::optional<Page> pageFromRawValue(const QString& raw);

// The folder of the book: the one in the sources the program was built
// from, while it exists, else the installed one; empty when there is none.
QString folder();

// What opening `page` shows of the book in `bookFolder`: the page's file;
// the start page (index.html) without a page; the start page at the page's
// anchor when the page's file is missing. None when the start page is
// missing too.
std::optional<QUrl> url(std::optional<Page> page, const QString& bookFolder);

// Opens `page` of the installed book, or the start page without one; opens
// nothing when there is no book.
void open(std::optional<Page> page, UrlOpener& opener);

} // namespace HelpBook
