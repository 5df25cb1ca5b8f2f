#include "TextLines.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// No line of a card holds more characters than this.
constexpr qsizetype longestLine = 400;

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
    // Text layout breaks lines only at the Unicode line separator.
    QString text = source;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator).replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.m_lines.size() + 1 == maxLines) {
            const QString rest = text.mid(line.textStart(), longestLine).simplified();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        QString shown = text.mid(line.textStart(), line.textLength());
        shown.remove(QChar::LineSeparator);
        lines.append(shown.trimmed());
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
        const qreal indent = alignment & Qt::AlignHCenter ? free / 2 : alignment & Qt::AlignRight ? free : 0;
        painter.drawStaticText(position + QPointF(indent, 0), line);
        position.ry() += m_lineHeight;
    }
}
