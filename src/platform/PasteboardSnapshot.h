#pragma once

#include "PasteboardContents.h"

// One clipboard content as far as recording needs it, read in one go.
struct PasteboardSnapshot {
    QStringList types;
    QList<QUrl> fileURLs;
    std::optional<QString> string;
    std::optional<QByteArray> rtf;
    std::optional<QByteArray> html;
    std::optional<QByteArray> png;
    std::optional<QByteArray> tiff;
    // The text of a content that stopped at a marker, read only so that the
    // same text is known again when it comes back unmarked; never recorded.
    std::optional<QString> markedText;
    // Why part of the content could not be read (an owner that did not
    // answer in time, or offered too much), naming the owner but never the
    // content; empty when everything asked for was read.
    QString failure;

    // Reads `contents` in the order recording looks at it, and no further
    // than it looks: the types, and only the marked text when one of
    // `stopMarkers` is offered; the file URLs; when there are none, the text
    // and, when it is more than white space, its RTF and HTML; without such a
    // text the PNG, and without a PNG the TIFF.
    static PasteboardSnapshot read(PasteboardContents& contents, const QStringList& stopMarkers);
};
