#include "PanelStyle.h"

#include "TextScale.h"

#include <QApplication>
#include <QLabel>

QColor PanelStyle::primary(qreal opacity)
{
    QColor color(255, 255, 255, 235);
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor PanelStyle::secondary()
{
    return QColor(235, 235, 245, 153);
}

QColor PanelStyle::textBackground()
{
    return QColor(30, 30, 30);
}

QColor PanelStyle::windowBackground()
{
    return QColor(50, 50, 52);
}

QColor PanelStyle::accent()
{
    return QColor(10, 132, 255);
}

QColor PanelStyle::onColor()
{
    return QColor(Qt::white);
}

qreal PanelStyle::textScale()
{
    return TextScale::factor();
}

QFont PanelStyle::font(int pixelSize, QFont::Weight weight)
{
    return cardFont(scaled(pixelSize), weight);
}

QFont PanelStyle::cardFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

int PanelStyle::scaled(int size)
{
    return TextScale::scaled(size);
}

QLabel* PanelStyle::label(const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void PanelStyle::makeTransparent(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    widget.setPalette(palette);
    widget.setAutoFillBackground(false);
}
