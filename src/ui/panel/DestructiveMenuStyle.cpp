#include "DestructiveMenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleOptionMenuItem>

#include <optional>

namespace {

const char* const destructiveProperty = "paxletDestructive";

// Breeze's negative text colour, KDE's default.
constexpr QRgb defaultNegative = qRgb(218, 68, 83);

// A colour of a KDE colour scheme: "r,g,b", which QSettings reads as a list.
std::optional<QColor> schemeColor(const QVariant& value)
{
    const QStringList parts = value.toStringList().size() == 3 ? value.toStringList()
                                                               : value.toString().split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    int rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return std::nullopt;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

void DestructiveMenuStyle::apply(QMenu& menu)
{
    // Deleted after the menu: a widget still refers to its style while it
    // is destroyed.
    auto* style = new DestructiveMenuStyle;
    menu.setStyle(style);
    QObject::connect(&menu, &QObject::destroyed, style, &QObject::deleteLater);
}

void DestructiveMenuStyle::markDestructive(QAction& action)
{
    action.setProperty(destructiveProperty, true);
}

bool DestructiveMenuStyle::isDestructive(const QAction& action)
{
    return action.property(destructiveProperty).toBool();
}

QColor DestructiveMenuStyle::negativeColor()
{
    const QString file = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (!file.isEmpty()) {
        const QSettings kde(file, QSettings::IniFormat);
        if (const auto color = schemeColor(kde.value(QStringLiteral("Colors:Window/ForegroundNegative"))))
            return *color;
    }
    return QColor(defaultNegative);
}

void DestructiveMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const QAction* action = item && menu && element == CE_MenuItem ? menu->actionAt(item->rect.center()) : nullptr;
    if (!action || !isDestructive(*action) || !action->isEnabled()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem red = *item;
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        red.palette.setColor(QPalette::Active, role, m_negative);
        red.palette.setColor(QPalette::Inactive, role, m_negative);
    }
    QProxyStyle::drawControl(element, &red, painter, widget);
}
