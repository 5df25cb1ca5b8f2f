#pragma once

#include "Compositor.h"

#include <QRegion>

// A desktop that blends translucent windows unless a test says otherwise;
// it keeps the last blur and pointer regions asked for.
class FakeCompositor : public Compositor {
public:
    bool blendsTranslucency() const override { return blends; }
    void blurBehind(QWindow&, const QRegion& region) const override { blur = region; }
    void takePointerOnlyIn(QWindow&, const QRegion& region) const override { pointerRegion = region; }

    bool blends = true;
    mutable QRegion blur;
    mutable QRegion pointerRegion;
};
