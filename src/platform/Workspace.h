#pragma once

#include <QList>
#include <QUrl>

// The desktop's handling of links and files. Called on the main thread only.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Opens a web address with the user's default browser.
    virtual void openURL(const QUrl& url) = 0;
    // Shows local files in the file manager, all selected in one window.
    virtual void revealFiles(const QList<QUrl>& fileURLs) = 0;
};
