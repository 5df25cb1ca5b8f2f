#pragma once

#include "FileRevealer.h"

// Records the files instead of showing them.
class FakeFileRevealer : public FileRevealer {
public:
    void revealFiles(const QList<QUrl>& fileURLs) override { revealed.append(fileURLs); }

    QList<QList<QUrl>> revealed;
};
