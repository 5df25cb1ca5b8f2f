#pragma once

#include "Compositor.h"

// Translucency on X11 needs a compositing manager, which owns the selection
// _NET_WM_CM_S<screen> while it runs; it may come and go at any time. Blur
// is asked for as KDE's compositor (and others after it) understands it:
// the rectangles of the property _KDE_NET_WM_BLUR_BEHIND_REGION on the
// window. Where the pointer reaches a window is its input shape (X Shape
// extension).
class X11Compositor : public Compositor {
public:
    bool blendsTranslucency() const override;
    void blurBehind(QWindow& window, const QRegion& region) const override;
    void takePointerOnlyIn(QWindow& window, const QRegion& region) const override;
};
