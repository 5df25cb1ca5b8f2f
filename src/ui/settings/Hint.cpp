#include "Hint.h"

Hint::Hint(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    styleAsCallout(this);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Hint::styleAsCallout(QLabel* label)
{
    // The callout size is 12 against a body size of 13.
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 12 / 13);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
}
