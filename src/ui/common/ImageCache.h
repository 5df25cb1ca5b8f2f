#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

class ClipItem;

// Process-wide in-memory caches for the views, so that cards and the
// excluded-applications list neither decode images nor look up icons again
// on every redraw. Main thread only; nothing is written to disk.
namespace ImageCache {

// The maximum pixel size cards ask for.
inline constexpr int cardThumbnailPixels = 480;

// A thumbnail of an image clip whose longer side is at most `maxPixel`
// pixels (never enlarged), with the image's stored orientation applied.
// Kept under the clip's id; the first size asked for a clip is the one kept.
// A null image when the clip has no image data, the data cannot be decoded
// or `maxPixel` is not positive; failures are not kept, so the next call
// tries again.
QImage thumbnail(const ClipItem& item, int maxPixel);

// The icon of the installed application with this identifier (desktop-file
// ID), kept under the identifier. A null icon without an identifier (no
// lookup at all) or when no such application is installed; that answer is
// not kept, so an application installed later is found.
QIcon appIcon(const std::optional<QString>& bundleID);

} // namespace ImageCache
