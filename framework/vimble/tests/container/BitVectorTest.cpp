#include "vimble/container/BitVector.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace
{
template <Vimble::U32 maxBits> Vimble::BitVector<maxBits> WithBits(std::initializer_list<Vimble::U32> bits)
{
    Vimble::BitVector<maxBits> vector;
    for (Vimble::U32 bit : bits)
        vector.Set(bit);
    return vector;
}
} // namespace

TEST(BitVectorTest, SetClearAndGetOneBitAcrossWords)
{
    Vimble::BitVector<40> vector;
    for (Vimble::U32 bit : {0u, 31u, 32u, 39u})
    {
        SCOPED_TRACE(bit);
        vector.Set(bit);
        for (Vimble::U32 other = 0; other < 40; ++other)
            EXPECT_EQ(vector.Get(other), other == bit) << other;
        vector.Clear(bit);
        EXPECT_FALSE(vector.Get(bit));
    }
}

TEST(BitVectorTest, FindFirstClear)
{
    struct Case
    {
        Vimble::S32 found;
        Vimble::S32 expected;
    };
    const Case cases[] = {
        {WithBits<8>({}).FindFirstClear(), 0},
        {WithBits<8>({0, 1, 2}).FindFirstClear(), 3},
        {WithBits<8>({0, 1, 2, 3, 4, 6, 7}).FindFirstClear(), 5},
        {WithBits<8>({0, 1, 2, 3, 4, 5, 6, 7}).FindFirstClear(), -1},
        {WithBits<1>({0}).FindFirstClear(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected);

    Vimble::BitVector<40> wide;
    for (Vimble::U32 bit = 0; bit < 40; ++bit)
    {
        if (bit != 35)
            wide.Set(bit);
    }
    EXPECT_EQ(wide.FindFirstClear(), 35);
    wide.Set(35);
    EXPECT_EQ(wide.FindFirstClear(), -1); // the unused bits of the last word do not count
}

TEST(BitVectorTest, BitOutOfRangeIsReportedAndChangesNothing)
{
    for (Vimble::U32 bit : {32u, 33u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(bit);
        VimbleTest::RecordingAssertHandler recorder;
        Vimble::BitVector<32> vector = WithBits<32>({0, 31});
        const Vimble::BitVector<32> before = vector;

        EXPECT_FALSE(vector.Get(bit));
        vector.Set(bit);
        vector.Clear(bit);

        ASSERT_EQ(recorder.Count(), 3u);
        for (const VimbleTest::AssertRecord& record : recorder.Records())
            EXPECT_EQ(record.condition, "BitNumber < maxBits");
        EXPECT_EQ(std::memcmp(&vector, &before, sizeof vector), 0);
    }
}
