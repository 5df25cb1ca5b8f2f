#include "panel/CardView.h"

#include "panel/CardTexts.h"
#include "panel/Color.h"
#include "panel/ImageCache.h"
#include "panel/PanelStyle.h"
#include "panel/Shadow.h"
#include "panel/Symbols.h"
#include "store/ClipItem.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal cornerRadius = 12;
constexpr int maxBodyCharacters = 800;

// A text broken into at most a given number of lines of a given width; the
// last line ends in "…" when text is left over.
struct Lines {
    QStringList texts;
    QFont font;
    qreal lineHeight = 0;

    qreal height() const { return lineHeight * qreal(texts.size()); }
};

Lines wrap(const QString& source, const QFont& font, qreal width, int maxLines)
{
    Lines lines{{}, font, QFontMetricsF(font).lineSpacing()};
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
        if (lines.texts.size() + 1 == maxLines) {
            QString rest = text.mid(line.textStart()).simplified();
            lines.texts.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        QString shown = text.mid(line.textStart(), line.textLength());
        shown.remove(QChar::LineSeparator);
        lines.texts.append(shown.trimmed());
    }
    layout.endLayout();
    return lines;
}

// Draws the lines from `topLeft` down, each aligned within `width`.
void draw(QPainter& painter, const Lines& lines, const QPointF& topLeft, qreal width, const QColor& color,
          Qt::Alignment alignment = Qt::AlignLeft)
{
    painter.setFont(lines.font);
    painter.setPen(color);
    QRectF line(topLeft, QSizeF(width, lines.lineHeight));
    for (const QString& text : lines.texts) {
        painter.drawText(line, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
        line.translate(0, lines.lineHeight);
    }
}

// How many lines of `font` fit into `height`, at most `limit`.
int fittingLines(const QFont& font, qreal height, int limit)
{
    return std::min(limit, int(height / QFontMetricsF(font).lineSpacing()));
}

qreal mix(qreal from, qreal to, qreal amount)
{
    return from + (to - from) * amount;
}

} // namespace

CardView::CardView(const ClipItem& item, int index, bool isSelected)
    : m_item(item)
    , m_index(index)
    , m_selection(isSelected ? 1.0 : 0.0)
{
}

qreal CardView::headerHeight() const
{
    const qreal column = QFontMetricsF(PanelStyle::font(13, QFont::DemiBold)).lineSpacing() + 1 +
                         QFontMetricsF(PanelStyle::font(10)).lineSpacing();
    return 8 + std::max<qreal>(column, 26) + 8;
}

qreal CardView::footerHeight() const
{
    return 6 + QFontMetricsF(PanelStyle::font(10)).lineSpacing() + 6;
}

QRectF CardView::appIconRect(const QPointF& origin) const
{
    if (ImageCache::appIcon(m_item.sourceBundleID()).isNull())
        return QRectF();
    const qreal header = headerHeight();
    return QRectF(origin.x() + width - 10 - 26, origin.y() + (header - 26) / 2, 26, 26);
}

void CardView::paint(QPainter& painter, const QPointF& origin, const QDateTime& now) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card(origin, QSizeF(width, height));
    const qreal scale = mix(0.97, 1.0, m_selection);
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());

    paintShadow(painter, card);
    QPainterPath outline;
    outline.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(card, PanelStyle::textBackground());
    const qreal header = headerHeight();
    const qreal footer = footerHeight();
    paintHeader(painter, QRectF(card.topLeft(), QSizeF(width, header)), now);
    paintBody(painter, QRectF(card.left(), card.top() + header, width, height - header - footer));
    paintFooter(painter, QRectF(card.left(), card.bottom() - footer, width, footer));
    painter.restore();
    paintBorder(painter, card);
    painter.restore();
}

void CardView::paintShadow(QPainter& painter, const QRectF& card) const
{
    Shadow::paint(painter, card, cornerRadius, int(std::lround(mix(3, 8, m_selection))), mix(0.10, 0.25, m_selection),
                  2);
}

void CardView::paintBorder(QPainter& painter, const QRectF& card) const
{
    // Both borders are drawn inside the outline; while the selection
    // animates, one fades into the other.
    auto stroke = [&](const QColor& color, qreal lineWidth, qreal opacity) {
        if (opacity <= 0)
            return;
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * opacity);
        painter.setPen(QPen(faded, lineWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = lineWidth / 2;
        painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                                cornerRadius - inset);
    };
    stroke(PanelStyle::primary(0.08), 1, 1 - m_selection);
    stroke(PanelStyle::accent(), 3, m_selection);
}

void CardView::paintHeader(QPainter& painter, const QRectF& header, const QDateTime& now) const
{
    const ClipKind kind = m_item.kind();
    painter.fillRect(header, CardTexts::accent(kind));
    const QRectF inner = header.adjusted(10, 8, -10, -8);
    const QColor white(Qt::white);

    const QFont symbolFont = PanelStyle::font(13, QFont::DemiBold);
    const qreal symbolSize = QFontMetricsF(symbolFont).height();
    const QRectF symbolRect(inner.left(), inner.center().y() - symbolSize / 2, symbolSize, symbolSize);
    Symbols::icon(CardTexts::symbol(kind), white).paint(&painter, symbolRect.toAlignedRect());

    qreal right = inner.right();
    const QIcon appIcon = ImageCache::appIcon(m_item.sourceBundleID());
    if (!appIcon.isNull()) {
        appIcon.paint(&painter, QRectF(right - 26, inner.center().y() - 13, 26, 26).toAlignedRect());
        right -= 26 + 8;
    }
    if (m_item.pinboard()) {
        const qreal pinSize = QFontMetricsF(PanelStyle::font(10)).height();
        Symbols::icon(QStringLiteral("pin.fill"), white)
            .paint(&painter, QRectF(right - pinSize, inner.center().y() - pinSize / 2, pinSize, pinSize).toAlignedRect());
        right -= pinSize + 8;
    }

    const qreal left = symbolRect.right() + 8;
    const Lines title = wrap(ClipKinds::title(kind), PanelStyle::font(13, QFont::DemiBold), right - left, 1);
    const Lines age = wrap(CardTexts::age(m_item, now), PanelStyle::font(10), right - left, 1);
    const qreal top = inner.center().y() - (title.height() + 1 + age.height()) / 2;
    draw(painter, title, QPointF(left, top), right - left, white);
    QColor dimmed = white;
    dimmed.setAlphaF(0.85);
    draw(painter, age, QPointF(left, top + title.height() + 1), right - left, dimmed);
}

void CardView::paintBody(QPainter& painter, const QRectF& body) const
{
    switch (m_item.kind()) {
    case ClipKind::text:
        return paintTextBody(painter, body);
    case ClipKind::link:
        return paintLinkBody(painter, body);
    case ClipKind::image:
        return paintImageBody(painter, body);
    case ClipKind::file:
        return paintFileBody(painter, body);
    case ClipKind::color:
        return paintColorBody(painter, body);
    }
}

void CardView::paintTextBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = body.adjusted(10, 10, -10, -10);
    const QFont font = PanelStyle::font(12);
    const QString text = CardTexts::leadingCharacters(m_item.text().value_or(QString()), maxBodyCharacters);
    draw(painter, wrap(text, font, inner.width(), fittingLines(font, inner.height(), 11)), inner.topLeft(),
         inner.width(), PanelStyle::primary());
}

void CardView::paintLinkBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = body.adjusted(10, 10, -10, -10);
    const QFont hostFont = PanelStyle::font(15, QFont::DemiBold);
    const Lines host = wrap(CardTexts::linkHost(m_item.text()), hostFont, inner.width(), 2);
    // An empty host still takes its line, so the address stays in place.
    const qreal hostHeight = std::max(host.height(), host.lineHeight);
    draw(painter, host, inner.topLeft(), inner.width(), PanelStyle::primary());
    const QFont textFont = PanelStyle::font(11);
    const qreal top = inner.top() + hostHeight + 6;
    const QString text = CardTexts::leadingCharacters(m_item.text().value_or(QString()), maxBodyCharacters);
    draw(painter, wrap(text, textFont, inner.width(), fittingLines(textFont, inner.bottom() - top, 6)),
         QPointF(inner.left(), top), inner.width(), PanelStyle::secondary());
}

void CardView::paintImageBody(QPainter& painter, const QRectF& body) const
{
    const QImage thumbnail = ImageCache::thumbnail(m_item, ImageCache::cardThumbnailPixels);
    if (thumbnail.isNull())
        return;
    const QRectF inner = body.adjusted(6, 6, -6, -6);
    QSizeF size = thumbnail.size();
    size.scale(inner.size(), Qt::KeepAspectRatio);
    const QRectF target(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, thumbnail);
}

void CardView::paintFileBody(QPainter& painter, const QRectF& body) const
{
    const QStringList& paths = m_item.filePaths();
    if (paths.isEmpty())
        return;
    const QRectF inner = body.adjusted(10, 10, -10, -10);
    const Lines name = wrap(QFileInfo(paths.first()).fileName(), PanelStyle::font(12, QFont::Medium), inner.width(), 2);
    const Lines more = wrap(CardTexts::moreFiles(m_item), PanelStyle::font(11), inner.width(), 1);
    const qreal columnHeight = 72 + 8 + name.height() + (more.texts.isEmpty() ? 0 : 8 + more.height());
    qreal top = inner.center().y() - columnHeight / 2;

    static QFileIconProvider icons;
    icons.icon(QFileInfo(paths.first()))
        .paint(&painter, QRectF(inner.center().x() - 36, top, 72, 72).toAlignedRect());
    top += 72 + 8;
    draw(painter, name, QPointF(inner.left(), top), inner.width(), PanelStyle::primary(), Qt::AlignHCenter);
    top += name.height() + 8;
    draw(painter, more, QPointF(inner.left(), top), inner.width(), PanelStyle::secondary(), Qt::AlignHCenter);
}

void CardView::paintColorBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = body.adjusted(12, 12, -12, -12);
    const QFont font = [] {
        QFont mono = PanelStyle::font(14, QFont::Medium);
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        return mono;
    }();
    const Lines text = wrap(m_item.text().value_or(QString()), font, inner.width(), 1);
    const qreal columnHeight = 110 + 8 + text.height();
    const qreal top = inner.center().y() - columnHeight / 2;
    const QRectF swatch(inner.left(), top, inner.width(), 110);
    painter.setBrush(Color(m_item.text().value_or(QString())));
    painter.setPen(QPen(PanelStyle::primary(0.10), 1));
    painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    draw(painter, text, QPointF(inner.left(), swatch.bottom() + 8), inner.width(), PanelStyle::primary(),
         Qt::AlignHCenter);
}

void CardView::paintFooter(QPainter& painter, const QRectF& footer) const
{
    const QRectF inner = footer.adjusted(10, 6, -10, -6);
    painter.setFont(PanelStyle::font(10));
    painter.setPen(PanelStyle::secondary());
    const QString hint = CardTexts::shortcutHint(m_index);
    const qreal hintWidth = hint.isEmpty() ? 0 : QFontMetricsF(painter.font()).horizontalAdvance(hint) + 8;
    const QRectF textRect = inner.adjusted(0, 0, -hintWidth, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(CardTexts::footerText(m_item), Qt::ElideRight,
                                                              textRect.width()));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, hint);
}
