#pragma once

#include "PasteboardItem.h"

// One clipboard item with every representation Paxlet writes.
namespace PasteboardSamples {

inline const QString text = QStringLiteral("grüß");
inline const QByteArray rtf = "{\\rtf1 gruss}";
inline const QByteArray html = "<b>gr\xc3\xbc\xc3\x9f</b>";
inline const QByteArray png = "png-bytes";
inline const QByteArray tiff = "tiff-bytes";

inline PasteboardItem everyRepresentation()
{
    PasteboardItem item;
    item.setString(text);
    item.setData(rtf, PasteboardType::rtf);
    item.setData(html, PasteboardType::html);
    item.setData(png, PasteboardType::png);
    item.setData(tiff, PasteboardType::tiff);
    return item;
}

} // namespace PasteboardSamples
