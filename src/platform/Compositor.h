#pragma once

// How the desktop draws windows.
class Compositor {
public:
    virtual ~Compositor() = default;

    // Whether translucent windows are blended with what lies below them.
    // Without that, their transparent parts show as black, so windows with
    // rounded corners cut them off instead.
    virtual bool blendsTranslucency() const = 0;
};
