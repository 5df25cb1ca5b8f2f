// What a text card shows of its clip: the lines of its body, broken to the
// card's width and cut at its line limit.
#include "CardView.h"
#include "PanelStyle.h"
#include "TextLines.h"

#include "ClipItem.h"

#include <QApplication>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// How many lines fit depends on the font; the one every Debian system has
// keeps the counts the same wherever the tests run.
QStringList cardLines(const QString& text)
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    ClipItem::Content content;
    content.kind = ClipKind::text;
    content.text = text;
    const ClipItem item(content);
    return CardView(item, 0, false).textBodyLines().texts();
}

// The width of the text inside a card's padding.
constexpr qreal bodyWidth = CardView::width - 20;
const QString ellipsis(QChar(0x2026));

void expectFitting(const QStringList& lines, const char* name)
{
    const QFontMetricsF metrics(PanelStyle::cardFont(12));
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), bodyWidth + 0.5) << name << ": " << line.toStdString();
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

TEST(CardTextBody, KeepsShortTextsLineForLine)
{
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"indented code",
         QStringLiteral("def teilen(a, b):\n    if b == 0:\n        return None\n    return a / b"),
         {"def teilen(a, b):", "    if b == 0:", "        return None", "    return a / b"}},
        {"tabs as four spaces", QStringLiteral("if (x) {\n\treturn y;\n\t\tz();\n}"),
         {"if (x) {", "    return y;", "        z();", "}"}},
        {"Windows line breaks and trailing spaces", QStringLiteral("eins  \r\n  zwei\rdrei"),
         {"eins", "  zwei", "drei"}},
        {"blank lines stay", QStringLiteral("oben\n\nunten"), {"oben", "", "unten"}},
        {"right to left", QStringLiteral("שלום עולם\n  מה שלומך?"), {"שלום עולם", "  מה שלומך?"}},
        {"eleven lines then only white space", numberedLines(11) + QStringLiteral("\n   \n\t\n"),
         numberedLines(11).split(QLatin1Char('\n'))},
    };
    for (const auto& [name, text, lines] : cases) {
        const QStringList shown = cardLines(text);
        EXPECT_EQ(shown.mid(0, lines.size()), lines) << name;
        // Trailing white space adds at most empty lines.
        for (const QString& extra : shown.mid(lines.size()))
            EXPECT_TRUE(extra.isEmpty()) << name;
        expectFitting(shown, name);
    }
}

TEST(CardTextBody, CutsLongTextsAtTheLineLimitWithAnEllipsis)
{
    const QString longWord(5000, QLatin1Char('x'));
    const struct {
        const char* name;
        QString text;
        QString lastLine; // empty: any line ending in the ellipsis
    } cases[] = {
        {"forty lines", numberedLines(40), QStringLiteral("Zeile 11") + ellipsis},
        {"one line without a space", longWord, QString()},
        {"one long sentence", QStringLiteral("ein Wort ").repeated(600), QString()},
        {"long line right to left", QStringLiteral("שלום עולם ").repeated(300), QString()},
        {"indented line at the limit", numberedLines(10) + QStringLiteral("\n    return 1;\n}"),
         QStringLiteral("    return 1;") + ellipsis},
    };
    for (const auto& [name, text, lastLine] : cases) {
        const QStringList shown = cardLines(text);
        ASSERT_EQ(shown.size(), 11) << name;
        EXPECT_TRUE(shown.last().endsWith(ellipsis)) << name << ": " << shown.last().toStdString();
        if (!lastLine.isEmpty())
            EXPECT_EQ(shown.last(), lastLine) << name;
        // Every line before the last is text of the clip, in order.
        const QString before = shown.mid(0, 10).join(QString());
        EXPECT_FALSE(before.contains(ellipsis)) << name;
        expectFitting(shown, name);
    }
    // The word wider than the card is broken, not cut off at the edge.
    const QStringList word = cardLines(longWord);
    EXPECT_TRUE(longWord.startsWith(word.mid(0, 10).join(QString())));
    EXPECT_GT(word.mid(0, 10).join(QString()).size(), 100);
}

TEST(TextLines, OneLineForTitles)
{
    const QFont font = PanelStyle::font(13);
    EXPECT_EQ(TextLines::wrap(QStringLiteral("Text"), font, 200, 1).texts(), QStringList{"Text"});
    const QStringList cut = TextLines::wrap(QStringLiteral("Bild ").repeated(40), font, 100, 1).texts();
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().endsWith(ellipsis));
    EXPECT_TRUE(TextLines::wrap(QString(), font, 100, 3).isEmpty());
    EXPECT_TRUE(TextLines::wrap(QStringLiteral("a"), font, 100, 0).isEmpty());
}

} // namespace
