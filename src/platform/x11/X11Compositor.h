#pragma once

#include "Compositor.h"

// Translucency on X11 needs a compositing manager, which owns the selection
// _NET_WM_CM_S<screen> while it runs; it may come and go at any time.
class X11Compositor : public Compositor {
public:
    bool blendsTranslucency() const override;
};
