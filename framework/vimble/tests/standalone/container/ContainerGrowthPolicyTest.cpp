#include "standalone/container/ContainerGrowthPolicy.h"

#include <gtest/gtest.h>

TEST(ContainerGrowthPolicyTest, CapacityIsTheLargerOfTheRequestAndHalfAsMuchAgain)
{
    struct Case
    {
        Vimble::U32 capacity;
        Vimble::U32 required;
        bool exact;
        Vimble::U32 expected;
    };
    const Case cases[] = {
        {0, 1, false, 1},
        {1, 2, false, 2},
        {9, 10, false, 13},
        {9, 10, true, 10},
        {9, 20, false, 20},
        {13, 5, true, 13},
        {0xC0000000u, 0xC0000001u, false, 0xFFFFFFFFu}, // half as much again is capped
        {0xFFFFFFFEu, 0xFFFFFFFFu, false, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vimble::ContainerGrowCapacity(c.capacity, c.required, c.exact), c.expected)
            << c.capacity << " -> " << c.required;
}
