#pragma once

#include "FileRevealer.h"
#include "UrlOpener.h"

// A desktop that opens nothing, for panels driven by benchmarks.
class NoDesktop : public UrlOpener, public FileRevealer {
public:
    bool openUrl(const QUrl&) override { return false; }
    void revealFiles(const QList<QUrl>&) override {}
};
