#include "WindowActivation.h"

#include <QGuiApplication>
#include <QWindow>

void WindowActivation::activate()
{
    QWindow* front = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        window->raise();
        front = window;
    }
    if (QWindow* modal = QGuiApplication::modalWindow())
        front = modal;
    if (front) {
        front->raise();
        front->requestActivate();
    }
}
