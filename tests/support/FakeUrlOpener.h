#pragma once

#include "UrlOpener.h"

#include <QList>

#include <functional>

// Records the URLs instead of opening them.
class FakeUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        if (onOpen)
            onOpen();
        return true;
    }

    QList<QUrl> opened;
    std::function<void()> onOpen;
};
