#include "PanelStyle.h"

#include <QApplication>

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

QFont PanelStyle::font(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
