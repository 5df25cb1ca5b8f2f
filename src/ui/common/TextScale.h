#pragma once

#include <QtGlobal>

// How much larger than their design Paxlet's windows are laid out: the
// desktop's text size (its font and the text scaling of its DPI) over the
// 13 pixels the windows are designed for; never smaller than 1.
namespace TextScale {

qreal factor();
// `size` of the design, grown by factor().
int scaled(int size);

} // namespace TextScale
