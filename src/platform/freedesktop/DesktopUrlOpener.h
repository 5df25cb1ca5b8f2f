#pragma once

#include "UrlOpener.h"

#include <QDesktopServices>

// Opens URLs through the desktop's handlers (xdg-open and the like).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};
