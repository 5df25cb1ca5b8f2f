#pragma once

#include "AppActivation.h"

// Raises the visible top-level windows of the application and activates the
// modal one (an alert, an update window) or else the last of them.
class WindowActivation : public AppActivation {
public:
    void activate() override;
};
