#include "WaylandWindowFocus.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// The one other window there is to speak of.
constexpr WindowFocus::WindowId otherWindow = 1;

bool othersHaveKeyboard()
{
    return QGuiApplication::focusWindow() == nullptr;
}

} // namespace

WaylandWindowFocus::~WaylandWindowFocus()
{
    unwatch();
}

std::optional<WindowFocus::WindowId> WaylandWindowFocus::activeForeignWindow()
{
    return othersHaveKeyboard() ? std::optional(otherWindow) : std::nullopt;
}

bool WaylandWindowFocus::isActive(WindowId window)
{
    return window == otherWindow && othersHaveKeyboard();
}

void WaylandWindowFocus::watch(std::function<void()> onActivation)
{
    unwatch();
    m_watch = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
                               [onActivation = std::move(onActivation)](QWindow* focused) {
                                   if (!focused)
                                       onActivation();
                               });
}

void WaylandWindowFocus::unwatch()
{
    QObject::disconnect(m_watch);
}
