#pragma once

#include <QAccessibleInterface>
#include <QObjectList>

class QWidget;

// The application as screen readers find it: its windows, and besides them
// every shown popup but tooltips: the floating panel, its menus, the lists
// of combo boxes. Qt's own account of the application lists no popup at
// all, so the panel, which takes the keyboard as a popup, would be found
// nowhere in the tree, and its menus could not be read.
class AccessibleApplication : public QAccessibleInterface {
public:
    // Makes this the account of the application, and gives plain widgets
    // the role of a window while they are one. Called once the application
    // object exists, so that these accounts are asked before Qt's own.
    static void install();

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // The windows in the tree, in the order of the application's windows.
    static QObjectList windows();
    static bool isListedPopup(const QWidget& widget);
};
