#pragma once

#include <QColor>
#include <QProxyStyle>

class QAction;
class QMenu;

// The look of the panel's menus: entries that destroy something
// ("Löschen", "Pinnwand löschen") are written in the desktop's negative
// colour, red, as Qt and KDE applications show them. Everything else is
// drawn by the application's style.
class DestructiveMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Gives `menu` this look; the style lives as long as the menu.
    static void apply(QMenu& menu);
    // Marks `action` as one that destroys something.
    static void markDestructive(QAction& action);
    static bool isDestructive(const QAction& action);

    // The desktop's colour for negative texts: the KDE colour scheme's
    // (kdeglobals) where there is one, else Breeze's red.
    static QColor negativeColor();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    QColor m_negative = negativeColor();
};
