#include "SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SingleInstanceTest, SecondClaimOnSameStoreAsksFirstToShowPanel)
{
    QTemporaryDir store;
    SingleInstance first(store.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    SingleInstance second(store.path());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(shown.wait(3000));
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceTest, DifferentStoresDoNotBlockEachOther)
{
    QTemporaryDir a;
    QTemporaryDir b;
    SingleInstance first(a.path());
    SingleInstance second(b.path());
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(second.claim());
}
