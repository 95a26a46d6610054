#include "vimble/core/Endian.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>

using Vimble::U16;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;

TEST(EndianTest, SwapsReverseTheBytesOfOneValue)
{
    U16 small = 0x1234;
    Vimble::Endian::Swap16(small);
    EXPECT_EQ(small, 0x3412);

    U32 word = 0x12345678u;
    Vimble::Endian::Swap32(word);
    EXPECT_EQ(word, 0x78563412u);

    U64 wide = 0x0102030405060708ull;
    Vimble::Endian::Swap64(wide);
    EXPECT_EQ(wide, 0x0807060504030201ull);
}

TEST(EndianTest, ReversedTurnsTheBytesOfAnyPlainValue)
{
    EXPECT_EQ(Vimble::Endian::Reversed(Vimble::S8{-2}), -2);
    EXPECT_EQ(Vimble::Endian::Reversed(Vimble::S16{0x0102}), 0x0201);
    EXPECT_EQ(Vimble::Endian::Reversed(Vimble::S32{-2}), Vimble::S32{-16777217}); // FF FF FF FE -> FE FF FF FF
    EXPECT_EQ(Vimble::Endian::Reversed(U64{0x0102030405060708ull}), 0x0807060504030201ull);
    // Floats turn as their bit patterns: 1.0f is 3F 80 00 00.
    const float turned = Vimble::Endian::Reversed(1.0f);
    U32 bits = 0;
    std::memcpy(&bits, &turned, sizeof bits);
    EXPECT_EQ(bits, 0x0000803Fu);
    EXPECT_EQ(Vimble::Endian::Reversed(turned), 1.0f);
}

TEST(EndianTest, ArraySwapsTouchExactlyCountValues)
{
    U16 smalls[3] = {0x0102, 0x0304, 0x0506};
    Vimble::Endian::Swap16Array(smalls, 2);
    EXPECT_EQ(smalls[0], 0x0201);
    EXPECT_EQ(smalls[1], 0x0403);
    EXPECT_EQ(smalls[2], 0x0506);

    U32 words[3] = {0x01020304u, 0x05060708u, 0x090A0B0Cu};
    Vimble::Endian::Swap32Array(words, 3);
    EXPECT_EQ(words[0], 0x04030201u);
    EXPECT_EQ(words[1], 0x08070605u);
    EXPECT_EQ(words[2], 0x0C0B0A09u);
}

TEST(EndianTest, SwapByFormatWalksTheRecord)
{
    struct Case
    {
        const char* name;
        std::vector<U32> format;
        std::vector<U8> expected; // the first 16 bytes after the walk
        size_t advance;
    };
    // Data bytes are 0, 1, 2, ... 15.
    const Case cases[] = {
        {"two words, a skip, then the end pair",
         {2, 4, 2, 1, 0, 0},
         {3, 2, 1, 0, 7, 6, 5, 4, 8, 9, 10, 11, 12, 13, 14, 15},
         10},
        {"one 64-bit value", {1, 8, 0, 0}, {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14, 15}, 8},
        {"a group repeated twice, then a word",
         {2, 0, 1, 2, 2, 1, 0, 0, 1, 4, 0, 0},
         {1, 0, 2, 3, 5, 4, 6, 7, 11, 10, 9, 8, 12, 13, 14, 15},
         12},
        {"nested groups",
         {2, 0, 2, 0, 1, 2, 0, 0, 0, 0, 0, 0},
         {1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15},
         8},
        {"empty format", {0, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0},
    };
    for (const Case& c : cases)
    {
        alignas(8) U8 data[16];
        for (U8 i = 0; i < 16; ++i)
            data[i] = i;
        U8* end = Vimble::Endian::SwapByFormat(data, c.format.data());
        EXPECT_EQ(static_cast<size_t>(end - data), c.advance) << c.name;
        EXPECT_EQ(std::vector<U8>(data, data + 16), c.expected) << c.name;
    }
}

TEST(EndianTest, SwapByFormatStopsAtAnInvalidKind)
{
    alignas(8) U8 data[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const U32 format[] = {1, 2, 1, 3, 1, 2, 0, 0};
    VimbleTest::RecordingAssertHandler recorder;
    U8* end = Vimble::Endian::SwapByFormat(data, format);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "");
    EXPECT_EQ(recorder.Records()[0].message, "Invalid pDataFormat");
    EXPECT_EQ(end, data + 2);
    const U8 expected[8] = {1, 0, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0);
}

TEST(EndianTest, SwapByFormatReportsNullAndMisalignedData)
{
    const U32 format[] = {1, 4, 0, 0};
    alignas(8) U8 data[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Vimble::Endian::SwapByFormat(nullptr, format), nullptr);
        EXPECT_EQ(Vimble::Endian::SwapByFormat(data, nullptr), data);
        EXPECT_TRUE(recorder.Saw("pDataToSwap"));
        EXPECT_TRUE(recorder.Saw("pDataFormat"));
    }
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Vimble::Endian::SwapByFormat(data + 1, format), data + 5);
        EXPECT_TRUE(recorder.Saw("VIMBLE_PTR_ALIGNED(pDataToSwap, sizeof(U32))"));
        const U8 expected[8] = {0, 4, 3, 2, 1, 5, 6, 7}; // swapped all the same
        EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0);
    }
}
