#pragma once

#include "FileRevealer.h"

class UrlOpener;

// Asks the file manager through its D-Bus interface
// (org.freedesktop.FileManager1.ShowItems on the session bus). When no file
// manager answers there, the folder of the first file is opened instead.
class DBusFileRevealer : public FileRevealer {
public:
    // `folderOpener` opens the fallback folder; it must outlive this object.
    explicit DBusFileRevealer(UrlOpener& folderOpener);

    void revealFiles(const QList<QUrl>& fileURLs) override;

private:
    void openContainingFolder(const QUrl& fileURL);

    UrlOpener& m_folderOpener;
};
