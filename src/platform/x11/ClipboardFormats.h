#pragma once

#include "PasteboardItem.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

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
// Offered beside the content Paxlet writes, so that the content is known as
// its own wherever it comes back, whenever that is.
inline const QString ownType = QStringLiteral("application/x-paxlet-own");

// Text formats, best first; all but the last carry UTF-8. X11 names its
// text targets UTF8_STRING and STRING, and Wayland offers of X11 owners
// carry these names too. UTF8_STRING comes first: GTK programs end the lines
// of text/plain in CRLF, as MIME asks, but those of UTF8_STRING in LF.
inline const QStringList textFormats{QStringLiteral("UTF8_STRING"), plainTextUtf8, plainText,
                                     QStringLiteral("STRING")};

// RTF is offered under several names; the first one offered is read.
inline const QStringList rtfFormats{QStringLiteral("text/rtf"), QStringLiteral("text/richtext"),
                                    QStringLiteral("application/rtf")};
// Browsers, office suites, mail programs and most rich editors offer their
// formatted text as HTML.
inline const QString html = QStringLiteral("text/html");

// Reads the bytes of one offered format; nothing when it cannot.
using FormatReader = std::function<std::optional<QByteArray>(const QString& format)>;

// The format a representation is written as.
QString writeFormat(PasteboardType type);
// The formats a representation is read from, best first.
QStringList readFormats(PasteboardType type);
// The first of `candidates` that is offered; empty when none is.
QString firstOffered(const QStringList& candidates, const QStringList& offered);
// The text in `bytes` of one of the text formats, with LF line ends.
QString decodeText(const QString& format, const QByteArray& bytes);
// The text of the best text format offered.
std::optional<QString> text(const QStringList& offered, const FormatReader& read);
// The bytes of the best format of `type` offered.
std::optional<QByteArray> data(PasteboardType type, const QStringList& offered, const FormatReader& read);
// The local files named by the URI list, or else by the copy list of file
// managers.
QList<QUrl> fileURLs(const QStringList& offered, const FormatReader& read);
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
