#include "PasteboardSnapshot.h"

PasteboardSnapshot PasteboardSnapshot::read(PasteboardContents& contents, const QStringList& stopMarkers)
{
    PasteboardSnapshot snapshot;
    snapshot.types = contents.types();
    for (const QString& marker : stopMarkers) {
        if (snapshot.types.contains(marker)) {
            snapshot.markedText = contents.string();
            return snapshot;
        }
    }
    snapshot.fileURLs = contents.fileURLs();
    if (!snapshot.fileURLs.isEmpty())
        return snapshot;
    snapshot.string = contents.string();
    if (snapshot.string && !snapshot.string->trimmed().isEmpty()) {
        snapshot.rtf = contents.data(PasteboardType::rtf);
        snapshot.html = contents.data(PasteboardType::html);
        return snapshot;
    }
    snapshot.png = contents.data(PasteboardType::png);
    if (!snapshot.png)
        snapshot.tiff = contents.data(PasteboardType::tiff);
    return snapshot;
}
