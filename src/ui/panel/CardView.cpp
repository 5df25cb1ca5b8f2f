#include "CardView.h"

#include "CardTexts.h"
#include "Color.h"
#include "ImageCache.h"
#include "PanelStyle.h"
#include "Shadow.h"
#include "Symbols.h"
#include "TextLines.h"
#include "ClipItem.h"

#include <QDeadlineTimer>
#include <QFileIconProvider>
#include <QHash>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal cornerRadius = 12;
constexpr int maxBodyCharacters = 800;
const QString textMark = QStringLiteral("text.alignleft");

// The source application's icon. An application that is not installed is
// looked up again only after a while: the lookup reads every desktop entry,
// far too slow for each paint of a card.
QIcon appIcon(const std::optional<QString>& bundleID)
{
    static QHash<QString, QDeadlineTimer> missing;
    if (!bundleID)
        return QIcon();
    const auto miss = missing.constFind(*bundleID);
    if (miss != missing.cend() && !miss->hasExpired())
        return QIcon();
    QIcon icon = ImageCache::appIcon(bundleID);
    if (icon.isNull())
        missing.insert(*bundleID, QDeadlineTimer(10'000));
    else
        missing.remove(*bundleID);
    return icon;
}

// A symbol in one colour, rendered once per colour and size.
void paintSymbol(QPainter& painter, const QString& name, const QColor& color, const QRectF& rect)
{
    const QSize size = rect.toAlignedRect().size();
    const qreal scale = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("paxlet-card-symbol-%1-%2-%3-%4")
                            .arg(name, color.name(QColor::HexArgb))
                            .arg(size.width())
                            .arg(scale);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = Symbols::icon(name, color).pixmap(size, scale);
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(rect.toAlignedRect(), pixmap);
}

// A symbol of the header in white.
void paintWhiteSymbol(QPainter& painter, const QString& name, const QRectF& rect)
{
    paintSymbol(painter, name, PanelStyle::onColor(), rect);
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
    const qreal column = QFontMetricsF(PanelStyle::cardFont(13, QFont::DemiBold)).lineSpacing() + 1 +
                         QFontMetricsF(PanelStyle::cardFont(10)).lineSpacing();
    return 8 + std::max<qreal>(column, 26) + 8;
}

qreal CardView::footerHeight() const
{
    return 6 + QFontMetricsF(PanelStyle::cardFont(10)).lineSpacing() + 6;
}

QRectF CardView::appIconRect(const QPointF& origin) const
{
    if (appIcon(m_item.sourceBundleID()).isNull())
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
    // The shadow is drawn unscaled: scaling a blurred picture by at most 3%
    // changes nothing visible but costs a transformed draw.
    paintShadow(painter, card);
    const qreal scale = mix(0.97, 1.0, m_selection);
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());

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
    // Both borders lie inside the outline; while the selection animates,
    // one fades into the other. Filling the ring costs far less than
    // stroking the outline with a wide pen.
    auto ring = [&](const QColor& color, qreal lineWidth, qreal opacity) {
        if (opacity <= 0)
            return;
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * opacity);
        QPainterPath path;
        path.addRoundedRect(card, cornerRadius, cornerRadius);
        path.addRoundedRect(card.adjusted(lineWidth, lineWidth, -lineWidth, -lineWidth), cornerRadius - lineWidth,
                            cornerRadius - lineWidth);
        painter.fillPath(path, faded);
    };
    ring(PanelStyle::primary(0.08), 1, 1 - m_selection);
    ring(PanelStyle::accent(), 3, m_selection);
}

void CardView::paintHeader(QPainter& painter, const QRectF& header, const QDateTime& now) const
{
    const ClipKind kind = m_item.kind();
    painter.fillRect(header, CardTexts::accent(kind));
    const QRectF inner = header.adjusted(10, 8, -10, -8);
    const QColor onColor = PanelStyle::onColor();

    const QFont symbolFont = PanelStyle::cardFont(13, QFont::DemiBold);
    const qreal symbolSize = QFontMetricsF(symbolFont).height();
    const QRectF symbolRect(inner.left(), inner.center().y() - symbolSize / 2, symbolSize, symbolSize);
    paintWhiteSymbol(painter, CardTexts::symbol(kind), symbolRect);

    qreal right = inner.right();
    const QIcon icon = appIcon(m_item.sourceBundleID());
    if (!icon.isNull()) {
        icon.paint(&painter, QRectF(right - 26, inner.center().y() - 13, 26, 26).toAlignedRect());
        right -= 26 + 8;
    }
    if (m_item.pinboard()) {
        const qreal pinSize = QFontMetricsF(PanelStyle::cardFont(10)).height();
        paintWhiteSymbol(painter, QStringLiteral("pin.fill"),
                         QRectF(right - pinSize, inner.center().y() - pinSize / 2, pinSize, pinSize));
        right -= pinSize + 8;
    }

    const qreal left = symbolRect.right() + 8;
    const TextLines title = TextLines::wrap(ClipKinds::title(kind), PanelStyle::cardFont(13, QFont::DemiBold), right - left, 1);
    const TextLines age = TextLines::wrap(CardTexts::age(m_item, now), PanelStyle::cardFont(10), right - left, 1);
    const qreal top = inner.center().y() - (title.height() + 1 + age.height()) / 2;
    title.draw(painter, QPointF(left, top), right - left, onColor);
    QColor dimmed = onColor;
    dimmed.setAlphaF(0.85);
    age.draw(painter, QPointF(left, top + title.height() + 1), right - left, dimmed);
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

QRectF CardView::textBodyRect(const QRectF& body)
{
    return body.adjusted(10, 10, -10, -10);
}

TextLines CardView::textBodyLines() const
{
    const QRectF inner = textBodyRect(QRectF(0, 0, width, height - headerHeight() - footerHeight()));
    const QFont font = PanelStyle::cardFont(12);
    const QString text = CardTexts::leadingCharacters(m_item.text().value_or(QString()), maxBodyCharacters);
    return TextLines::wrap(text, font, inner.width(), TextLines::fitting(font, inner.height(), 11));
}

void CardView::paintTextBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = textBodyRect(body);
    textBodyLines().draw(painter, inner.topLeft(), inner.width(), PanelStyle::primary());
}

void CardView::paintLinkBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = body.adjusted(10, 10, -10, -10);
    const QFont hostFont = PanelStyle::cardFont(15, QFont::DemiBold);
    const TextLines host = TextLines::wrap(CardTexts::linkHost(m_item.text()), hostFont, inner.width(), 2);
    // An empty host still takes its line, so the address stays in place.
    const qreal hostHeight = std::max(host.height(), host.lineHeight());
    host.draw(painter, inner.topLeft(), inner.width(), PanelStyle::primary());
    const QFont textFont = PanelStyle::cardFont(11);
    const qreal top = inner.top() + hostHeight + 6;
    const QString text = CardTexts::leadingCharacters(m_item.text().value_or(QString()), maxBodyCharacters);
    TextLines::wrap(text, textFont, inner.width(), TextLines::fitting(textFont, inner.bottom() - top, 6))
        .draw(painter, QPointF(inner.left(), top), inner.width(), PanelStyle::secondary());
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
    const TextLines name = TextLines::wrap(QFileInfo(paths.first()).fileName(), PanelStyle::cardFont(12, QFont::Medium), inner.width(), 2);
    const TextLines more = TextLines::wrap(CardTexts::moreFiles(m_item), PanelStyle::cardFont(11), inner.width(), 1);
    const qreal columnHeight = 72 + 8 + name.height() + (more.isEmpty() ? 0 : 8 + more.height());
    qreal top = inner.center().y() - columnHeight / 2;

    static QFileIconProvider icons;
    icons.icon(QFileInfo(paths.first()))
        .paint(&painter, QRectF(inner.center().x() - 36, top, 72, 72).toAlignedRect());
    top += 72 + 8;
    name.draw(painter, QPointF(inner.left(), top), inner.width(), PanelStyle::primary(), Qt::AlignHCenter);
    top += name.height() + 8;
    more.draw(painter, QPointF(inner.left(), top), inner.width(), PanelStyle::secondary(), Qt::AlignHCenter);
}

void CardView::paintColorBody(QPainter& painter, const QRectF& body) const
{
    const QRectF inner = body.adjusted(12, 12, -12, -12);
    const QFont font = [] {
        QFont mono = PanelStyle::cardFont(14, QFont::Medium);
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        return mono;
    }();
    const TextLines text = TextLines::wrap(m_item.text().value_or(QString()), font, inner.width(), 1);
    const qreal columnHeight = 110 + 8 + text.height();
    const qreal top = inner.center().y() - columnHeight / 2;
    const QRectF swatch(inner.left(), top, inner.width(), 110);
    painter.setBrush(Color(m_item.text().value_or(QString())));
    painter.setPen(QPen(PanelStyle::primary(0.10), 1));
    painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    text.draw(painter, QPointF(inner.left(), swatch.bottom() + 8), inner.width(), PanelStyle::primary(),
         Qt::AlignHCenter);
}

void CardView::paintFooter(QPainter& painter, const QRectF& footer) const
{
    const QRectF inner = footer.adjusted(10, 6, -10, -6);
    const QFont font = PanelStyle::cardFont(10);
    const TextLines hint = TextLines::wrap(CardTexts::shortcutHint(m_index), font, inner.width(), 1);
    hint.draw(painter, inner.topLeft(), inner.width(), PanelStyle::secondary(), Qt::AlignRight);
    qreal right = hint.isEmpty() ? 0 : QFontMetricsF(font).horizontalAdvance(hint.texts().first()) + 8;
    // The mark of an image whose text was recognised, before the hint.
    if (m_item.recognition() == ClipItem::Recognition::found) {
        const qreal side = inner.height();
        paintSymbol(painter, textMark, PanelStyle::secondary(),
                    QRectF(inner.right() - right - side, inner.top(), side, side));
        right += side + 8;
    }
    TextLines::wrap(CardTexts::footerText(m_item), font, inner.width() - right, 1)
        .draw(painter, inner.topLeft(), inner.width() - right, PanelStyle::secondary());
}
