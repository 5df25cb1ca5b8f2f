#pragma once

#include <QUrl>

// Opens a URL in the application the desktop chose for it (the browser for
// web pages and the help book, the file manager for folders).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl& url) = 0;
};
