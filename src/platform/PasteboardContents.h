#pragma once

#include "PasteboardItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What can be read of one clipboard content: its type identifiers and its
// representations.
class PasteboardContents {
public:
    virtual ~PasteboardContents() = default;

    // Type identifiers of the current contents (empty when there are none).
    virtual QStringList types() = 0;
    // The plain text, or nothing.
    virtual std::optional<QString> string() = 0;
    // The bytes of one data representation, or nothing.
    virtual std::optional<QByteArray> data(PasteboardType type) = 0;
    // The local file URLs on the clipboard in clipboard order; empty when
    // there are none.
    virtual QList<QUrl> fileURLs() = 0;
};
