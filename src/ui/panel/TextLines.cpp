#include "TextLines.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// No line of a card holds more characters than this.
constexpr qsizetype longestLine = 400;
// The columns a tab stands for.
constexpr qsizetype tabWidth = 4;

// `line` without the spaces and breaks at its end; those at its start stay,
// they are the line's indentation.
QString withoutTrailingSpace(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// `line` ending in an ellipsis, shortened as far as needed to fit `width`.
QString elided(const QString& line, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    const QString shortened = metrics.elidedText(line, Qt::ElideRight, width - metrics.horizontalAdvance(ellipsis));
    return shortened == line ? line + ellipsis : shortened;
}

} // namespace

TextLines TextLines::wrap(const QString& text, const QFont& font, qreal width, int maxLines)
{
    static QCache<QString, TextLines> recent(600);
    const QString key = QStringLiteral("%1|%2|%3|").arg(font.key()).arg(width).arg(maxLines) + text;
    if (const TextLines* lines = recent.object(key))
        return *lines;
    auto* lines = new TextLines(layOut(text, font, width, maxLines));
    recent.insert(key, lines);
    return *lines;
}

int TextLines::fitting(const QFont& font, qreal height, int limit)
{
    return std::clamp(int(height / QFontMetricsF(font).lineSpacing()), 0, limit);
}

TextLines TextLines::layOut(const QString& source, const QFont& font, qreal width, int maxLines)
{
    TextLines lines;
    lines.m_font = font;
    lines.m_lineHeight = QFontMetricsF(font).lineSpacing();
    if (source.isEmpty() || maxLines <= 0)
        return lines;
    // Text layout breaks lines only at the Unicode line separator. Tabs
    // become spaces, so that indentation keeps its width on every card.
    QString text = source;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator).replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\t'), QString(tabWidth, QLatin1Char(' ')));
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the card breaks rather than running off its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const qsizetype start = line.textStart();
        qsizetype end = start + line.textLength();
        if (lines.m_lines.size() + 1 == maxLines) {
            // The last line that fits: the rest of its own line, no more,
            // and an ellipsis when any text follows.
            end = text.indexOf(QChar::LineSeparator, start);
            if (end < 0)
                end = text.size();
            const QString shown = withoutTrailingSpace(text.mid(start, std::min(end - start, longestLine)));
            const bool more = withoutTrailingSpace(text.mid(start)).size() > shown.size();
            lines.append(more ? elided(shown, font, width)
                              : QFontMetricsF(font).elidedText(shown, Qt::ElideRight, width));
            break;
        }
        lines.append(withoutTrailingSpace(text.mid(start, end - start)));
    }
    layout.endLayout();
    return lines;
}

void TextLines::append(const QString& line)
{
    QStaticText text(line);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), m_font);
    m_lines.append(text);
}

QStringList TextLines::texts() const
{
    QStringList texts;
    for (const QStaticText& line : m_lines)
        texts.append(line.text());
    return texts;
}

void TextLines::draw(QPainter& painter, const QPointF& topLeft, qreal width, const QColor& color,
                     Qt::Alignment alignment) const
{
    painter.setFont(m_font);
    painter.setPen(color);
    QPointF position = topLeft;
    for (const QStaticText& line : m_lines) {
        const qreal free = width - line.size().width();
        // Left means the leading edge: right-to-left lines start at the right.
        const bool right = alignment & Qt::AlignRight || (alignment & Qt::AlignLeft && line.text().isRightToLeft());
        const qreal indent = alignment & Qt::AlignHCenter ? free / 2 : right ? free : 0;
        painter.drawStaticText(position + QPointF(indent, 0), line);
        position.ry() += m_lineHeight;
    }
}
