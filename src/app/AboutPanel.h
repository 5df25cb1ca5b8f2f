#pragma once

#include <QUrl>

// The About window: name, icon and version of Paxlet with a short
// description, the maker's web site and the credit of the update framework.
namespace AboutPanel {

// The maker's web site, from the build settings (invalid when the build
// names no valid address; the credits then show the text without a link).
const QUrl& website();

// Opens the About window, or brings the open one to the front. The update
// framework is credited where Paxlet updates itself.
void show(bool updaterCredit);

} // namespace AboutPanel
