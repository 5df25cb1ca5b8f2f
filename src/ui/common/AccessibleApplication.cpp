#include "AccessibleApplication.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

// A widget that has no account of its own: a window while it is one (it
// may be made before it gets its parent), else a part of one.
class AccessiblePlainWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::Role role() const override { return widget()->isWindow() ? QAccessible::Window : QAccessible::Client; }
};

} // namespace

void AccessibleApplication::install()
{
    QAccessible::installFactory(&AccessibleApplication::create);
}

QAccessibleInterface* AccessibleApplication::create(const QString& className, QObject* object)
{
    if (object == qApp && qobject_cast<QApplication*>(object))
        return new AccessibleApplication;
    // Widgets whose classes have no account of their own reach this as
    // "QWidget".
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && widget)
        return new AccessiblePlainWidget(widget);
    return nullptr;
}

bool AccessibleApplication::isListedPopup(const QWidget& widget)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
    return root && root->role() != QAccessible::ToolTip;
}

QObjectList AccessibleApplication::windows()
{
    QObjectList list;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->type() == Qt::Desktop)
            continue;
        QAccessibleInterface* root = window->accessibleRoot();
        if (!root || !root->object())
            continue;
        if (window->type() == Qt::Popup) {
            auto* widget = qobject_cast<QWidget*>(root->object());
            if (!window->isVisible() || !widget || !isListedPopup(*widget))
                continue;
        }
        list.append(root->object());
    }
    return list;
}

bool AccessibleApplication::isValid() const
{
    return qApp != nullptr;
}

QObject* AccessibleApplication::object() const
{
    return qApp;
}

QAccessibleInterface* AccessibleApplication::childAt(int x, int y) const
{
    for (QObject* window : windows()) {
        QAccessibleInterface* child = QAccessible::queryAccessibleInterface(window);
        if (child && child->rect().contains(x, y))
            return child;
    }
    return nullptr;
}

QAccessibleInterface* AccessibleApplication::parent() const
{
    return nullptr;
}

QAccessibleInterface* AccessibleApplication::child(int index) const
{
    const QObjectList list = windows();
    if (index < 0 || index >= list.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int AccessibleApplication::childCount() const
{
    return int(windows().size());
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(windows().indexOf(child->object())) : -1;
}

QAccessibleInterface* AccessibleApplication::focusChild() const
{
    // A popup that took the keyboard is where the focus is, whichever
    // window the desktop thinks is active.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && isListedPopup(*popup))
        return QAccessible::queryAccessibleInterface(popup);
    if (QWindow* window = QGuiApplication::focusWindow())
        return window->accessibleRoot();
    return nullptr;
}

QString AccessibleApplication::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QGuiApplication::applicationDisplayName();
    case QAccessible::Description:
        return QGuiApplication::applicationFilePath();
    default:
        return QString();
    }
}

void AccessibleApplication::setText(QAccessible::Text, const QString&) {}

QRect AccessibleApplication::rect() const
{
    return QRect();
}

QAccessible::Role AccessibleApplication::role() const
{
    return QAccessible::Application;
}

QAccessible::State AccessibleApplication::state() const
{
    return QAccessible::State();
}
