#include "vimble/core/Guid.h"

#include "vimble/core/GuidText.h"
#include "vimble/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
Vimble::U64 ReadLittleEndian(const Vimble::U8* bytes, int count)
{
    Vimble::U64 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

TEST(GuidTest, NewGuidIsZero)
{
    Vimble::Guid guid;
    Vimble::U8 value[Vimble::Guid::ValueSize];
    guid.GetValue(value);
    for (Vimble::U8 byte : value)
        EXPECT_EQ(byte, 0u);
    EXPECT_EQ(guid.GetClockSequence(), 0u);
}

TEST(GuidTest, GenerateStoresTheTimeVersionAndClockSequence)
{
    Vimble::Guid guid;
    const Vimble::U64 before = Vimble::GetTimeMicroseconds();
    guid.Generate();
    const Vimble::U64 after = Vimble::GetTimeMicroseconds();

    Vimble::U8 value[Vimble::Guid::ValueSize];
    guid.GetValue(value);
    const Vimble::U64 time = ReadLittleEndian(value, 6) | ((ReadLittleEndian(value + 6, 2) & 0x0FFFu) << 48);
    EXPECT_GE(time, before & 0x0FFFFFFFFFFFFFFFull);
    EXPECT_LE(time, after & 0x0FFFFFFFFFFFFFFFull);
    EXPECT_EQ(value[7] >> 4, 1); // version 1
    EXPECT_EQ(value[8] & 0xC0, 0x80);
    EXPECT_EQ(value[9], guid.GetClockSequence() & 0xFFu);
    EXPECT_EQ(value[8] & 0x3F, (guid.GetClockSequence() >> 8) & 0x3F);
    EXPECT_LE(ReadLittleEndian(value + 12, 4), 2147483647u);
}

TEST(GuidTest, ClockSequenceGoesOnInTheObjectUntilReset)
{
    Vimble::Guid guid;
    // A drawn sequence of 0 is drawn again next time; draw until it is not.
    for (int i = 0; i < 16 && guid.GetClockSequence() == 0; ++i)
        guid.Generate();
    const Vimble::U16 first = guid.GetClockSequence();
    ASSERT_NE(first, 0u);

    guid.Generate();
    EXPECT_EQ(guid.GetClockSequence(), static_cast<Vimble::U16>(first + 1));

    guid.ResetClockSequence();
    EXPECT_EQ(guid.GetClockSequence(), 0u);
}

TEST(GuidTest, TextOfAGeneratedGuid)
{
    Vimble::Guid guid;
    guid.Generate();
    Vimble::GuidText text(guid);
    const std::string printed = text.ToString();
    ASSERT_EQ(printed.size(), 36u);
    for (size_t i = 0; i < printed.size(); ++i)
    {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(printed[i], '-') << i;
        else
            EXPECT_NE(std::string("0123456789ABCDEF").find(printed[i]), std::string::npos) << i;
    }
    EXPECT_EQ(printed[16], '1');
    EXPECT_NE(std::string("89AB").find(printed[19]), std::string::npos) << printed;
}
