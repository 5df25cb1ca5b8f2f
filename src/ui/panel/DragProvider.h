#pragma once

class ClipItem;
class QMimeData;

// What a card offers when it is dragged out of the panel. Dragging never
// changes the store.
namespace DragProvider {

// A new QMimeData for the clip, owned by the caller (QDrag takes it over).
// Never fails. By kind:
// - link: the URL parsed from the text ("text/uri-list") and the text; only
//   the text when it is not an absolute URL;
// - image: the stored PNG bytes unchanged as "image/png"; the text when
//   there are none;
// - file: the first file as its URL, when it can be read; else the text
//   (the joined paths);
// - text, colour (and unknown kinds): the text.
// The text is the clip's text, or "" when it has none; RTF is never offered.
QMimeData* provider(const ClipItem& item);

} // namespace DragProvider
