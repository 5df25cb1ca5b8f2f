#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// File lists on the clipboard: the text/uri-list format (RFC 2483: one URI
// per line, lines starting with "#" are comments) and the copy list of file
// managers (x-special/gnome-copied-files: "copy" or "cut", then one URI per
// line).
namespace UriList {

// The well-formed file URLs for this computer in the list, in list order;
// other schemes, other hosts, relative and malformed URIs are left out.
QList<QUrl> localFileURLs(const QByteArray& list);
// The same for a file manager's copy list; empty when its first line is
// neither "copy" nor "cut".
QList<QUrl> copiedFileURLs(const QByteArray& list);

} // namespace UriList
