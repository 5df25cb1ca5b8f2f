#pragma once

#include "WindowApps.h"

// Programs of windows the test sets, and a pick the test ends by calling
// `finishPick`.
class FakeWindowApps : public WindowApps {
public:
    QList<RunningApp> runningApplications() override { return running; }
    bool knowsFrontmost() const override { return frontmostKnown; }
    bool canPickWindow() const override { return canPick; }
    void pickWindow(Picked done) override { m_done = std::move(done); }

    bool picking() const { return bool(m_done); }
    void finishPick(const std::optional<RunningApp>& app) { std::exchange(m_done, nullptr)(app); }

    QList<RunningApp> running;
    bool frontmostKnown = true;
    bool canPick = true;

private:
    Picked m_done;
};
