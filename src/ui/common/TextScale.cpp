#include "TextScale.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

qreal TextScale::factor()
{
    constexpr qreal designPixels = 13;
    return std::max(1.0, QFontInfo(QApplication::font()).pixelSize() / designPixels);
}

int TextScale::scaled(int size)
{
    return int(std::lround(size * factor()));
}
