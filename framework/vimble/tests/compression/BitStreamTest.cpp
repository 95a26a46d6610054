#include "vimble/compression/BitStream.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Vimble::U16;
using Vimble::U32;
using Vimble::U8;

namespace
{
struct Bits
{
    U32 value;
    U32 count;
};

// A byte buffer with guard bytes on both sides; the stream sees the middle.
struct GuardedBuffer
{
    static constexpr U8 Guard = 0xEE;

    explicit GuardedBuffer(U32 size) : bytes(size + 2, 0) { bytes.front() = bytes.back() = Guard; }
    U8* Data() { return bytes.data() + 1; }
    std::vector<U8> Inside() const { return {bytes.begin() + 1, bytes.end() - 1}; }
    bool GuardsIntact() const { return bytes.front() == Guard && bytes.back() == Guard; }

    std::vector<U8> bytes;
};
} // namespace

TEST(BitStreamTest, WritesMostSignificantBitFirst)
{
    struct Case
    {
        std::vector<Bits> writes;
        std::vector<U8> expected;
        U32 lastUnitBits;
    };
    const Case cases[] = {
        {{{0b101, 3}, {0b00011, 5}}, {0xA3}, 8},
        {{{0b101, 3}}, {0xA0}, 3},
        {{{0b111111, 6}, {0b000001, 6}}, {0xFC, 0x10}, 4},
        {{{0xA3, 8}, {0x5C, 8}}, {0xA3, 0x5C}, 8},
        {{{1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}}, {0xAA, 0x80}, 1},
        {{{0, 1}, {0xFF, 2}, {0x1FF, 8}, {0, 5}}, {0x7F, 0xE0}, 8}, // bits above the count are ignored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        GuardedBuffer buffer(4);
        Vimble::BitStream<U8> stream;
        stream.Init(buffer.Data(), 4);
        for (const Bits& bits : c.writes)
            EXPECT_TRUE(stream.Write(bits.value, bits.count));
        stream.Commit();

        ASSERT_EQ(stream.GetStoredSize(), c.expected.size());
        std::vector<U8> stored = buffer.Inside();
        stored.resize(c.expected.size());
        EXPECT_EQ(stored, c.expected);
        EXPECT_EQ(stream.GetLastUnitBits(), c.lastUnitBits);
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

TEST(BitStreamTest, ReadsBackWhatWasWritten)
{
    struct Case
    {
        std::vector<Bits> writes;
        std::vector<U32> readCounts;
        std::vector<U32> expected;
    };
    const Case cases[] = {
        {{{0b101, 3}}, {3}, {5}},
        {{{0b111111, 6}, {0b000001, 6}}, {4, 4, 4}, {15, 12, 1}},
        {{{0xA3, 8}, {0x5C, 8}}, {3, 7, 6}, {5, 13, 28}},
        {{{0xA3, 8}, {0x5C, 8}}, {8, 8}, {0xA3, 0x5C}},
        {{{0x2A, 6}, {0x15, 6}, {0x3F, 6}, {0x01, 6}}, {6, 6, 6, 6}, {0x2A, 0x15, 0x3F, 0x01}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        std::array<U8, 4> buffer{};
        Vimble::BitStream<U8> stream;
        stream.Init(buffer.data(), static_cast<U32>(buffer.size()));
        U32 total = 0;
        for (const Bits& bits : c.writes)
        {
            ASSERT_TRUE(stream.Write(bits.value, bits.count));
            total += bits.count;
        }
        stream.Commit();

        std::vector<U32> values;
        for (U32 count : c.readCounts)
        {
            EXPECT_EQ(stream.GetRemainingBits(), total);
            U32 value = 0xDEAD;
            EXPECT_TRUE(stream.Read(value, count));
            values.push_back(value);
            total -= count;
        }
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(stream.GetRemainingBits(), 0u);
    }
}

TEST(BitStreamTest, WriteFailsWithoutRoomAndLeavesTheBufferAlone)
{
    GuardedBuffer one(1);
    Vimble::BitStream<U8> stream;
    stream.Init(one.Data(), 1);
    EXPECT_TRUE(stream.Write(0xFF, 8));
    EXPECT_FALSE(stream.Write(1, 1));
    EXPECT_TRUE(one.GuardsIntact());

    // Bits in the cache take room too: 13 bits leave 3 of 16.
    GuardedBuffer two(2);
    stream.Init(two.Data(), 2);
    EXPECT_TRUE(stream.Write(0b10101, 5));
    EXPECT_TRUE(stream.Write(0xFF, 8));
    EXPECT_FALSE(stream.Write(0xF, 4));
    EXPECT_TRUE(stream.Write(0b010, 3));
    EXPECT_FALSE(stream.Write(1, 1));
    stream.Commit();
    EXPECT_EQ(two.Inside(), (std::vector<U8>{0xAF, 0xFA}));
    EXPECT_TRUE(two.GuardsIntact());
}

TEST(BitStreamTest, ReadingPastTheEndFailsWithZeroAndKeepsThePosition)
{
    std::array<U8, 2> buffer{};
    Vimble::BitStream<U8> stream;
    stream.Init(buffer.data(), 2);
    stream.Write(0b101, 3);
    stream.Commit();

    U32 value = 7;
    EXPECT_FALSE(stream.Read(value, 4));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(stream.GetRemainingBits(), 3u);
    EXPECT_TRUE(stream.Read(value, 3));
    EXPECT_EQ(value, 5u);
    EXPECT_FALSE(stream.Read(value, 1));
    EXPECT_EQ(stream.GetRemainingBits(), 0u);
}

TEST(BitStreamTest, AStreamWithoutABufferHasNoRoomAndNoBits)
{
    Vimble::BitStream<U8> stream;
    U32 value = 1;
    EXPECT_FALSE(stream.Write(1, 1));
    EXPECT_FALSE(stream.Read(value, 1));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(stream.GetRemainingBits(), 0u);

    VimbleTest::RecordingAssertHandler recorder;
    stream.Init(nullptr, 4);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "buffer || size == 0");
    EXPECT_FALSE(stream.Write(1, 1));
}

TEST(BitStreamTest, RefusedCallsAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        bool (*call)(Vimble::BitStream<U8>&);
        const char* condition;
        const char* message;
    };
    const Case cases[] = {
        {"write no bits", [](Vimble::BitStream<U8>& s) { return s.Write(0, 0); }, "bitCount != 0", ""},
        {"write 9 bits", [](Vimble::BitStream<U8>& s) { return s.Write(0x1FF, 9); }, "bitCount <= sizeof(T)*8", ""},
        {"read no bits",
         [](Vimble::BitStream<U8>& s)
         {
             U32 value = 1;
             return s.Read(value, 0) || value != 0;
         },
         "bitCount != 0", ""},
        {"read 9 bits",
         [](Vimble::BitStream<U8>& s)
         {
             U32 value = 1;
             return s.Read(value, 9) || value != 0;
         },
         "bitCount <= sizeof(T)*8", ""},
        {"read before commit",
         [](Vimble::BitStream<U8>& s)
         {
             U32 value = 1;
             s.Write(1, 1);
             return s.Read(value, 1) || value != 0;
         },
         "m_currentNbOfbitInCache == 0", "You have to Commit() stream before reading it."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuardedBuffer buffer(2);
        Vimble::BitStream<U8> stream;
        stream.Init(buffer.Data(), 2);
        stream.Write(0b101, 3);
        stream.Commit();
        VimbleTest::RecordingAssertHandler recorder;

        EXPECT_FALSE(c.call(stream));

        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(recorder.Records()[0].message, c.message);
        EXPECT_EQ(buffer.Inside(), (std::vector<U8>{0xA0, 0x00}));
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

TEST(BitStreamTest, AReadOnlyStreamReadsEveryUnitAndRefusesWrites)
{
    const std::array<U8, 2> data = {0xA3, 0x5C};
    Vimble::BitStream<U8> stream;
    stream.InitReadOnly(data.data(), 2);
    EXPECT_EQ(stream.GetRemainingBits(), 16u);

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_FALSE(stream.Write(1, 1));
    stream.Commit();
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "m_readOnly == False");
    EXPECT_EQ(recorder.Records()[1].condition, "m_readOnly == False");

    U32 value = 0;
    EXPECT_TRUE(stream.Read(value, 3));
    EXPECT_EQ(value, 5u);
    EXPECT_TRUE(stream.Read(value, 8));
    EXPECT_EQ(value, 0x1Au);
    EXPECT_EQ(stream.GetRemainingBits(), 5u);
}

TEST(BitStreamTest, SixteenBitUnitsRoundTrip)
{
    std::array<U16, 2> buffer{};
    Vimble::BitStream<U16> stream;
    stream.Init(buffer.data(), 2);
    EXPECT_TRUE(stream.Write(0xABC, 12));
    EXPECT_TRUE(stream.Write(0x5, 3));
    EXPECT_TRUE(stream.Write(0x1FFF, 13));
    stream.Commit();
    EXPECT_EQ(buffer[0], 0xABCBu);
    EXPECT_EQ(buffer[1], 0xFFF0u);
    EXPECT_EQ(stream.GetLastUnitBits(), 12u);

    U32 values[3] = {};
    EXPECT_TRUE(stream.Read(values[0], 12));
    EXPECT_TRUE(stream.Read(values[1], 3));
    EXPECT_TRUE(stream.Read(values[2], 13));
    EXPECT_EQ(values[0], 0xABCu);
    EXPECT_EQ(values[1], 0x5u);
    EXPECT_EQ(values[2], 0x1FFFu);
    EXPECT_EQ(stream.GetRemainingBits(), 0u);
}

TEST(BitStreamTest, CountBits)
{
    struct Case
    {
        U32 value;
        U32 expected;
    };
    const Case cases[] = {{0xF0F0, 8}, {0, 0}, {1, 1}, {0x80000001u, 2}, {0xFFFFFFFFu, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(Vimble::CountBits(c.value), c.expected) << std::hex << c.value;
}
