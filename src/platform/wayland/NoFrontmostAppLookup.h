#pragma once

#include "FrontmostAppLookup.h"

// A session that tells no client which application is in front: no
// application is ever known to be, so application rules cannot apply.
class NoFrontmostAppLookup : public FrontmostAppLookup {
public:
    std::optional<RunningApp> frontmostApplication() override { return std::nullopt; }
};
