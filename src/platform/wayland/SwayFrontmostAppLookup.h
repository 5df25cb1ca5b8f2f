#pragma once

#include "DesktopAppResolver.h"
#include "FrontmostAppLookup.h"

#include <QByteArray>
#include <QString>

// The focused window's application in sway, from its IPC socket ($SWAYSOCK):
// the Wayland app_id (for Xwayland windows the X class) and the process,
// resolved to a desktop entry as on X11. Each lookup asks sway afresh and
// waits for its answer a quarter of a second at most.
class SwayFrontmostAppLookup : public FrontmostAppLookup {
public:
    // Whether this session is sway's.
    static bool available();

    std::optional<RunningApp> frontmostApplication() override;

    // The focused window's identity in a GET_TREE answer; nothing when no
    // window is focused or the answer is no tree.
    static std::optional<WindowIdentity> focusedWindow(const QByteArray& tree);

private:
    QByteArray tree() const;

    DesktopAppResolver m_resolver;
};
