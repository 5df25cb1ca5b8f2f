#include "VersionNumber.h"

#include <gtest/gtest.h>

TEST(VersionNumber, ComparesComponentByComponentNumerically)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"1", "1", 0},
        {"2", "1", 1},
        {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},
        {"1.0", "1.0.0", 0},
        {"1.0.1", "1.0", 1},
        {"1.2.3", "1.2.4", -1},
        {"10", "9", 1},
        {"01.002", "1.2", 0},
        {"3b1", "3", 0},
        {"1.x", "1.0", 0},
        {" 2.0 ", "2", 0},
        {"", "0", 0},
        {"", "1", -1},
        {"123456789012345678901234567890", "123456789012345678901234567889", 1},
        {"99999999999999999999", "100000000000000000000", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionNumber::compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(VersionNumber::compare(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}
