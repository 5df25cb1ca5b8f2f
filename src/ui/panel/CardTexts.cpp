#include "CardTexts.h"

#include "KeyNames.h"
#include "Color.h"
#include "Formatters.h"
#include "ClipItem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <initializer_list>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CardView", text);
}

// A localised text whose "%lld" placeholders are filled with `numbers`, in
// order.
QString withNumbers(const char* text, std::initializer_list<qint64> numbers)
{
    QString result = translated(text);
    const QString placeholder = QStringLiteral("%lld");
    for (qint64 number : numbers)
        result.replace(result.indexOf(placeholder), placeholder.size(), QString::number(number));
    return result;
}

// Where the `count`-th user-perceived character ends; the whole length when
// the text has fewer.
qsizetype graphemeEnd(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype position = 0;
    while (seen < count && (position = finder.toNextBoundary()) != -1)
        ++seen;
    return seen < count ? text.size() : position;
}

// How much of a clip's content a screen reader is given to say.
constexpr int spokenCharacters = 100;
constexpr int spokenFileCount = 3;

// The first words of `text` on one line, with "…" where it goes on. Only
// the head of a long text is looked at.
QString spokenStart(const QString& text)
{
    const QString head = text.left(spokenCharacters * 4);
    const QString line = head.simplified();
    const QString start = CardTexts::leadingCharacters(line, spokenCharacters);
    const bool more = start.size() < line.size() || head.size() < text.size();
    return more ? start + QStringLiteral(" …") : start;
}

QString spokenFileNames(const ClipItem& item)
{
    QStringList names;
    for (const QString& path : item.filePaths().mid(0, spokenFileCount))
        names.append(QFileInfo(path).fileName());
    QString spoken = names.join(QStringLiteral(", "));
    if (item.filePaths().size() > spokenFileCount)
        spoken += QStringLiteral(", …");
    return spoken;
}

} // namespace

int CardTexts::characterCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString CardTexts::leadingCharacters(const QString& text, int count)
{
    // Two UTF-16 units per character at most for all but combined
    // characters; a shorter text needs no boundary search.
    if (text.size() <= count)
        return text;
    return text.left(graphemeEnd(text, count));
}

QColor CardTexts::accent(ClipKind kind)
{
    static const char* const accents[] = {"#4C6EF5", "#12B886", "#AE3EC9", "#F76707", "#E64980"};
    return Color(QString::fromLatin1(accents[int(kind)]));
}

QString CardTexts::symbol(ClipKind kind)
{
    static const char* const symbols[] = {"text.alignleft", "link", "photo", "doc", "paintpalette"};
    return QString::fromLatin1(symbols[int(kind)]);
}

QString CardTexts::age(const ClipItem& item, const QDateTime& now)
{
    return Formatters::relative(item.createdAt(), now);
}

QString CardTexts::linkHost(const std::optional<QString>& text)
{
    if (!text)
        return QString();
    const QUrl url(*text, QUrl::StrictMode);
    return url.isValid() ? url.host(QUrl::FullyEncoded) : QString();
}

QString CardTexts::moreFiles(const ClipItem& item)
{
    const qsizetype count = item.filePaths().size();
    return count < 2 ? QString() : withNumbers("+ %lld weitere", {count - 1});
}

QString CardTexts::footerText(const ClipItem& item)
{
    switch (item.kind()) {
    case ClipKind::text:
        return withNumbers("%lld Zeichen", {characterCount(item.text().value_or(QString()))});
    case ClipKind::link:
        return item.sourceAppName().value_or(translated("Link"));
    case ClipKind::image:
        return withNumbers("%lld × %lld Pixel", {item.imageWidth(), item.imageHeight()});
    case ClipKind::file:
        return item.filePaths().size() == 1 ? translated("1 Datei")
                                            : withNumbers("%lld Dateien", {item.filePaths().size()});
    case ClipKind::color:
        return translated("Farbwert");
    }
    return QString();
}

QString CardTexts::shortcutHint(int index)
{
    if (index < 0 || index > 8)
        return QString();
    return KeyNames::combination(Qt::CTRL | Qt::Key(Qt::Key_1 + index));
}

QString CardTexts::spokenName(const ClipItem& item, const QDateTime& now)
{
    const ClipKind kind = item.kind();
    QStringList parts{kind == ClipKind::file ? footerText(item) : ClipKinds::title(kind), age(item, now)};
    if (kind == ClipKind::image)
        parts.append(footerText(item));
    if (kind == ClipKind::image && item.recognition() == ClipItem::Recognition::found)
        parts.append(translated("Text erkannt"));
    if (item.sourceAppName() && !item.sourceAppName()->isEmpty())
        parts.append(translated("aus %1").arg(*item.sourceAppName()));
    QString content;
    switch (kind) {
    case ClipKind::text:
    case ClipKind::link:
    case ClipKind::color:
        content = spokenStart(item.text().value_or(QString()));
        break;
    case ClipKind::file:
        content = spokenFileNames(item);
        break;
    case ClipKind::image:
        break;
    }
    const QString name = parts.join(QStringLiteral(", "));
    return content.isEmpty() ? name : name + QStringLiteral(": ") + content;
}

QString CardTexts::spokenPosition(int index, int count)
{
    const QString position = withNumbers("%lld von %lld", {index + 1, count});
    const QString shortcut = shortcutHint(index);
    return shortcut.isEmpty() ? position : position + QStringLiteral(", ") + shortcut;
}
