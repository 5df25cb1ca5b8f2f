#pragma once

// Whether a compositing manager runs on the X screen (it owns the selection
// _NET_WM_CM_S<screen>). Without one, the transparent parts of a translucent
// window show as black, so windows with rounded corners cut them off instead.
namespace X11Compositor {

bool isActive();

} // namespace X11Compositor
