#pragma once

#include <QRegion>

class QWindow;

// How the desktop draws windows.
class Compositor {
public:
    virtual ~Compositor() = default;

    // Whether translucent windows are blended with what lies below them.
    // Without that, their transparent parts show as black, so windows with
    // rounded corners cut them off instead.
    virtual bool blendsTranslucency() const = 0;

    // Whether a popup window may stand alone, with no window of its own
    // program below it, and take the keyboard. Where it may not (Wayland),
    // a floating panel is an ordinary top-level window of a fixed size,
    // which the compositor gives the keyboard when it is shown and places
    // itself.
    virtual bool showsLonePopups() const { return true; }

    // Asks the compositor to blur what lies behind `region` of the shown
    // `window` (in the window's own coordinates); an empty region asks for
    // no blur. A compositor that knows no such request draws no blur.
    virtual void blurBehind(QWindow& window, const QRegion& region) const = 0;
    // Lets the pointer reach `window` only within `region`; clicks beside
    // it fall through to the windows below, as if it were not there. An
    // empty region takes the pointer on the whole window again.
    virtual void takePointerOnlyIn(QWindow& window, const QRegion& region) const = 0;
};
