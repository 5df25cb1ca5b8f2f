#pragma once

// How the panel's own controls present themselves to screen readers: the
// chip row is a row of page tabs, each chip a tab that is selected while its
// list is shown and that a screen reader can press.
namespace PanelAccessibility {

// Adds the panel's accounts to Qt's; once, before any panel is shown.
void install();

} // namespace PanelAccessibility
