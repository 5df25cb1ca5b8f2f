#pragma once

#include "Compositor.h"

// A Wayland compositor blends every window; where the pointer reaches a
// window is the surface's input region, which Qt sets from the window mask.
// No blur is asked for. A popup needs a window of its own program to open
// from.
class WaylandCompositor : public Compositor {
public:
    bool blendsTranslucency() const override { return true; }
    bool showsLonePopups() const override { return false; }
    void blurBehind(QWindow&, const QRegion&) const override {}
    void takePointerOnlyIn(QWindow& window, const QRegion& region) const override;
};
