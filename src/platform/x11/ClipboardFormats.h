#pragma once

#include "PasteboardItem.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QMimeData;

// The names under which X11 applications offer clipboard content, shared by
// the ways Paxlet reads and writes the clipboard.
namespace ClipboardFormats {

inline const QString plainText = QStringLiteral("text/plain");
inline const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");
inline const QString uriList = QStringLiteral("text/uri-list");
inline const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
// Password managers on Linux mark secrets with this hint (KeePassXC:
// "secret"); whatever its value, the content is concealed.
inline const QString passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

// Text formats, best first; all but the last carry UTF-8. X11 names its
// text targets UTF8_STRING and STRING, and Wayland offers of X11 owners
// carry these names too.
inline const QStringList textFormats{plainTextUtf8, QStringLiteral("UTF8_STRING"), plainText,
                                     QStringLiteral("STRING")};

// RTF is offered under several names; the first one offered is read.
inline const QStringList rtfFormats{QStringLiteral("text/rtf"), QStringLiteral("text/richtext"),
                                    QStringLiteral("application/rtf")};

// The format a representation is written as.
QString writeFormat(PasteboardType type);
// The formats a representation is read from, best first.
QStringList readFormats(PasteboardType type);
// The first of `candidates` that is offered; empty when none is.
QString firstOffered(const QStringList& candidates, const QStringList& offered);
// The text in `bytes` of one of the text formats.
QString decodeText(const QString& format, const QByteArray& bytes);
// The content types among the offered targets: selection-protocol targets
// left out, the password manager's hint reported as the concealed marker.
QStringList contentTypes(const QStringList& offered);

// A new clipboard content for Qt's clipboard: every representation of
// `item`, the text also as UTF-8.
QMimeData* mimeData(const PasteboardItem& item);
// A new clipboard content of file references, also as the copy list file
// managers read.
QMimeData* mimeData(const QList<QUrl>& fileURLs);

} // namespace ClipboardFormats
