#include "vimble/core/GuidText.h"

#include "vimble/core/Guid.h"

#include <gtest/gtest.h>

TEST(GuidTextTest, PrintsTheBytesInStoredOrder)
{
    struct Case
    {
        Vimble::U8 value[Vimble::Guid::ValueSize];
        const char* expected;
    };
    const Case cases[] = {
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
         "00010203-0405-0607-0809-0A0B0C0D0E0F"},
        {{0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00},
         "FFEEDDCC-BBAA-9988-7766-554433221100"},
    };
    for (const Case& c : cases)
    {
        Vimble::Guid guid;
        guid.SetValue(c.value);
        Vimble::GuidText text(guid);
        EXPECT_STREQ(text.ToString(), c.expected);
    }
}

TEST(GuidTextTest, FollowsTheGuidItWasMadeFor)
{
    Vimble::Guid guid;
    Vimble::GuidText text(guid);
    EXPECT_STREQ(text.ToString(), "00000000-0000-0000-0000-000000000000");
    const Vimble::U8 value[Vimble::Guid::ValueSize] = {0xAB};
    guid.SetValue(value);
    EXPECT_STREQ(text.ToString(), "AB000000-0000-0000-0000-000000000000");
}
