#pragma once

#include "Mirror.h"

#include <QList>

// A mirror the test drives: account answers are held until the test gives
// them, and the signals are emitted by hand.
class FakeMirror : public Mirror {
public:
    void checkAccount(std::function<void(bool)> answer) override { pendingAnswers.append(std::move(answer)); }

    void answerAccount(bool available)
    {
        const auto answers = std::exchange(pendingAnswers, {});
        for (const auto& answer : answers)
            answer(available);
    }

    QList<std::function<void(bool)>> pendingAnswers;
};
