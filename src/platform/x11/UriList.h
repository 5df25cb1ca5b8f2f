#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// The text/uri-list clipboard format (RFC 2483): one URI per line, lines
// starting with "#" are comments.
namespace UriList {

// The well-formed file URLs for this computer in the list, in list order;
// other schemes, other hosts, relative and malformed URIs are left out.
QList<QUrl> localFileURLs(const QByteArray& list);

} // namespace UriList
