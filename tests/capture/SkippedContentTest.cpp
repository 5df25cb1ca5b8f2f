#include "SkippedContent.h"

#include <gtest/gtest.h>

TEST(SkippedContent, KnowsRememberedTextsExactlyAndForgetsTheOldestPastItsCapacity)
{
    SkippedContent skipped;
    EXPECT_FALSE(skipped.contains(QStringLiteral("hunter2")));
    skipped.remember(QStringLiteral("hunter2"));
    EXPECT_TRUE(skipped.contains(QStringLiteral("hunter2")));
    for (const char* other : {"hunter2 ", "Hunter2", "hunter", ""})
        EXPECT_FALSE(skipped.contains(QString::fromLatin1(other))) << other;

    for (int i = 1; i < SkippedContent::capacity; ++i)
        skipped.remember(QString::number(i));
    EXPECT_TRUE(skipped.contains(QStringLiteral("hunter2"))) << "still within the capacity";
    skipped.remember(QStringLiteral("hunter2")); // known already: not added again
    skipped.remember(QStringLiteral("one more"));
    EXPECT_FALSE(skipped.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(skipped.contains(QStringLiteral("1")));
    EXPECT_TRUE(skipped.contains(QStringLiteral("one more")));
}

TEST(SkippedContent, EachRunHasItsOwnKey)
{
    // Two runs never agree on a digest, so no digest says anything beyond
    // its run; seen from outside, the same text is known only where it was
    // remembered.
    SkippedContent first;
    SkippedContent second;
    first.remember(QStringLiteral("geheim"));
    EXPECT_TRUE(first.contains(QStringLiteral("geheim")));
    EXPECT_FALSE(second.contains(QStringLiteral("geheim")));
}
