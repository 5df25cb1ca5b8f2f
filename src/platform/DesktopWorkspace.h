#pragma once

#include "platform/Workspace.h"

// Links open through the desktop's URL handling (the default browser); files
// are shown by the file manager through its D-Bus interface
// (org.freedesktop.FileManager1.ShowItems). When no file manager answers
// there, the folder of the first file is opened instead.
class DesktopWorkspace : public Workspace {
public:
    void openURL(const QUrl& url) override;
    void revealFiles(const QList<QUrl>& fileURLs) override;
};
