#pragma once

#include "AppActivation.h"

#include <functional>

// Counts activations; onActivate lets a test record their order.
class FakeAppActivation : public AppActivation {
public:
    void activate() override
    {
        ++count;
        if (onActivate)
            onActivate();
    }

    int count = 0;
    std::function<void()> onActivate;
};
