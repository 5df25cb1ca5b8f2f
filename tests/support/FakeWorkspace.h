#pragma once

#include "platform/Workspace.h"

#include <functional>

// Records what would have been opened or shown.
class FakeWorkspace : public Workspace {
public:
    void openURL(const QUrl& url) override
    {
        openedURLs.append(url);
        if (onRequest)
            onRequest();
    }
    void revealFiles(const QList<QUrl>& fileURLs) override
    {
        revealed.append(fileURLs);
        if (onRequest)
            onRequest();
    }

    QList<QUrl> openedURLs;
    QList<QList<QUrl>> revealed;
    // Called with every request, so tests can see its order among other calls.
    std::function<void()> onRequest;
};
