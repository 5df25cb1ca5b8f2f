#pragma once

#include "Compositor.h"

// A desktop that blends translucent windows unless a test says otherwise.
class FakeCompositor : public Compositor {
public:
    bool blendsTranslucency() const override { return blends; }

    bool blends = true;
};
