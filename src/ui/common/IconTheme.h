#pragma once

// The icon theme that symbols and application icons are looked up in.
namespace IconTheme {

// Keeps the desktop's own icon theme. A desktop that chose none (a bare
// window manager, or the offscreen platform of the tests) gets Adwaita,
// which inherits hicolor, looked up in the icon folders of the XDG data
// directories. Runs once; later calls do nothing.
void ensureChosen();

} // namespace IconTheme
