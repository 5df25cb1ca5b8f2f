#pragma once

#include "FrontmostAppLookup.h"

// The frontmost application is whatever the test sets; none at first.
class FakeFrontmostApp : public FrontmostAppLookup {
public:
    std::optional<RunningApp> frontmostApplication() override
    {
        ++lookups;
        return app;
    }

    std::optional<RunningApp> app;
    int lookups = 0;
};
