#include "DialogHeader.h"

#include "AppIcon.h"

#include <QLabel>

namespace DialogHeader {

QPixmap iconPixmap()
{
    return AppIcon::icon().pixmap(64, 64);
}

QLabel* icon(Qt::Alignment alignment)
{
    auto* label = new QLabel;
    label->setPixmap(iconPixmap());
    label->setAlignment(alignment);
    return label;
}

QLabel* title(const QString& text, qreal scale)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace DialogHeader
