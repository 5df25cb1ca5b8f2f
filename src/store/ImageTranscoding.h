#pragma once

#include <QByteArray>

#include <optional>

// Image bytes re-encoded in another format, for the clipboard's image
// targets (PNG is stored, TIFF is offered besides it).
namespace ImageTranscoding {

// `imageData` decoded and encoded as `format` ("PNG", "TIFF"); none when
// the bytes do not decode or the encoding fails.
std::optional<QByteArray> transcode(const QByteArray& imageData, const char* format);

} // namespace ImageTranscoding
