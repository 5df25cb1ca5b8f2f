#pragma once

#include "ClipKind.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

class ClipItem;

// What a card says about its clip, apart from the drawing: the texts of its
// header, body and footer, and the colour and symbol of its kind.
namespace CardTexts {

// Characters as the user sees them (grapheme clusters): "e" with a combining
// accent, a flag or a family emoji each count once.
int characterCount(const QString& text);
// The first `count` user-perceived characters of `text`.
QString leadingCharacters(const QString& text, int count);

// The header's colour and symbol name for a kind.
QColor accent(ClipKind kind);
QString symbol(ClipKind kind);

// The clip's age at `now` in words, for example "vor 5 Minuten".
QString age(const ClipItem& item, const QDateTime& now);
// The host of the link text, percent-encoded; empty when the text is not a
// URL with a host.
QString linkHost(const std::optional<QString>& text);
// "+ 2 weitere" under a file card's name; empty for fewer than two files.
QString moreFiles(const ClipItem& item);
// The size or type summary at the left of the footer.
QString footerText(const ClipItem& item);
// "Strg+1" … "Strg+9" for the first nine cards, nothing from the tenth on.
QString shortcutHint(int index);

// What a screen reader says for the card: its kind, age, size, program and
// the start of its content, for example "Text, vor 2 Minuten, aus Mousepad:
// Rechnung 4711 an Müller …".
QString spokenName(const ClipItem& item, const QDateTime& now);
// Where the card stands and how to paste it: "3 von 120, Strg+3".
QString spokenPosition(int index, int count);

} // namespace CardTexts
