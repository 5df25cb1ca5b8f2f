#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>

class QPainter;

// A text broken into at most a given number of lines of a given width, the
// last one ending in "…" when text is left over. Line breaks in the text
// start new lines; a line keeps its leading spaces (a tab counts as four),
// so indented code keeps its shape, and a word wider than a line is broken.
// The lines are shaped once and kept for the texts broken recently, since
// breaking and shaping cost far more than drawing.
class TextLines {
public:
    static TextLines wrap(const QString& text, const QFont& font, qreal width, int maxLines);
    // How many lines of `font` fit into `height`, at most `limit`.
    static int fitting(const QFont& font, qreal height, int limit);

    bool isEmpty() const { return m_lines.isEmpty(); }
    qreal lineHeight() const { return m_lineHeight; }
    qreal height() const { return m_lineHeight * qreal(m_lines.size()); }
    QStringList texts() const;

    // Draws the lines from `topLeft` down, each aligned within `width`;
    // left alignment puts right-to-left lines at the right edge.
    void draw(QPainter& painter, const QPointF& topLeft, qreal width, const QColor& color,
              Qt::Alignment alignment = Qt::AlignLeft) const;

private:
    static TextLines layOut(const QString& text, const QFont& font, qreal width, int maxLines);
    void append(const QString& line);

    QList<QStaticText> m_lines;
    QFont m_font;
    qreal m_lineHeight = 0;
};
