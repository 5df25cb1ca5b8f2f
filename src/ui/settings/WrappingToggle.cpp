#include "WrappingToggle.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

WrappingToggle::WrappingToggle(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingToggle::textOffset() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect WrappingToggle::textRect(int width) const
{
    const int textWidth = qMax(1, width - textOffset());
    return fontMetrics().boundingRect(QRect(0, 0, textWidth, 10'000), textFlags, text());
}

QSize WrappingToggle::sizeHint() const
{
    // One line when there is room for it.
    return QCheckBox::sizeHint();
}

QSize WrappingToggle::minimumSizeHint() const
{
    return QSize(textOffset() + fontMetrics().averageCharWidth() * 12, QCheckBox::sizeHint().height());
}

int WrappingToggle::heightForWidth(int width) const
{
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const int extra = QCheckBox::sizeHint().height() - qMax(indicator, fontMetrics().height());
    return qMax(QCheckBox::sizeHint().height(), textRect(width).height() + qMax(0, extra));
}

void WrappingToggle::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int lineHeight = QCheckBox::sizeHint().height();
    // The indicator beside the first line.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    indicator.rect.moveTop((lineHeight - indicator.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    const QRect text = textRect(width()).translated(textOffset(), (lineHeight - fontMetrics().height()) / 2);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRect(text.left(), text.top(), width() - text.left(), text.height()), textFlags, this->text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingToggle::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
