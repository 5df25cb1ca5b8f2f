#pragma once

#include <QList>
#include <QUrl>

// Shows local files in the file manager, all selected in one window.
// Called on the main thread only.
class FileRevealer {
public:
    virtual ~FileRevealer() = default;
    virtual void revealFiles(const QList<QUrl>& fileURLs) = 0;
};
