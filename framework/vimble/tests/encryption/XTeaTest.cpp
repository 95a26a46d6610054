#include "vimble/encryption/XTea.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

// Expected values come from gen_xtea_vectors.py, which checks its own XTEA
// against the published test vectors first.

namespace
{
using KeyWords = std::array<U32, XTea::KeyWordCount>;
using Block = std::array<U32, 2>;

KeyWords KeyOf(const XTea& cipher)
{
    KeyWords key;
    std::memcpy(key.data(), cipher.GetKey(), sizeof(key));
    return key;
}

// A buffer aligned for the cipher's words, filled with a marker byte.
struct AlignedBuffer
{
    explicit AlignedBuffer(size_t size)
        : m_Words((size + 3) / 4 + 1, 0x23232323u)
    {
    }
    U8* Data() { return reinterpret_cast<U8*>(m_Words.data()); }
    std::vector<U8> Bytes(size_t count) { return std::vector<U8>(Data(), Data() + count); }

    std::vector<U32> m_Words;
};
} // namespace

TEST(XTeaTest, IsNamedXteaAndStartsWithTheZeroKey)
{
    MemorySystemScope memory;
    const XTea cipher;
    EXPECT_STREQ(cipher.GetName().CZar(), "Xtea");
    EXPECT_EQ(cipher.GetPassThrough(), 0u);
    EXPECT_EQ(KeyOf(cipher), (KeyWords{0, 0, 0, 0}));
}

TEST(XTeaTest, BlocksMatchThePublishedVectors)
{
    struct Case
    {
        KeyWords key;
        Block plain;
        Block cipher;
    };
    const Case cases[] = {
        {{0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u}, {0x00000000u, 0x00000000u}, {0xDEE9D4D8u, 0xF7131ED9u}},
        {{0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u}, {0x01020304u, 0x05060708u}, {0x065C1B89u, 0x75C6A816u}},
        {{0x01234567u, 0x12345678u, 0x23456789u, 0x3456789Au}, {0x00000000u, 0x00000000u}, {0x1FF9A026u, 0x1AC64264u}},
        {{0x01234567u, 0x12345678u, 0x23456789u, 0x3456789Au}, {0x01020304u, 0x05060708u}, {0x8C67155Bu, 0x2EF91EADu}},
    };
    for (const Case& c : cases)
    {
        Block block = c.plain;
        XTea::EncipherBlock(block.data(), c.key.data());
        EXPECT_EQ(block, c.cipher);
        XTea::DecipherBlock(block.data(), c.key.data());
        EXPECT_EQ(block, c.plain);
    }
}

TEST(XTeaTest, TheKeyIsBuiltFromSixteenCharactersAsSignedBytes)
{
    struct Case
    {
        const char* text;
        KeyWords key;
    };
    const Case cases[] = {
        {"0123456789ABCDEF", {0x33323130u, 0x37363534u, 0x42413938u, 0x46454443u}},
        {"\xFF"
         "bcd\x80"
         "fghijklmnop",
         {0xFFFFFFFFu, 0xFFFFFF80u, 0x6C6B6A69u, 0x706F6E6Du}},
        {"abc\x9A"
         "efghijklmnop",
         {0x9A636261u, 0x68676665u, 0x6C6B6A69u, 0x706F6E6Du}},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        XTea cipher;
        EXPECT_TRUE(cipher.SetKey(c.text));
        EXPECT_EQ(KeyOf(cipher), c.key) << c.text;
    }
}

TEST(XTeaTest, AKeyOfAnyOtherLengthIsRefusedAndTheOldKeyStays)
{
    MemorySystemScope memory;
    XTea cipher;
    ASSERT_TRUE(cipher.SetKey("0123456789ABCDEF"));
    const KeyWords before = KeyOf(cipher);
    for (const char* text : {"0123456789ABCDE", "0123456789ABCDEFG", ""})
    {
        EXPECT_FALSE(cipher.SetKey(text)) << text;
        EXPECT_EQ(KeyOf(cipher), before);
    }

    RecordingAssertHandler asserts;
    EXPECT_FALSE(cipher.SetKey(nullptr));
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"Key"}));
    EXPECT_EQ(KeyOf(cipher), before);
}

TEST(XTeaTest, EncodePadsToWholeBlocksWithZerosAndDecodeGivesThemBack)
{
    struct Case
    {
        const char* key; // null: the default all-zero key
        const char* plain;
        U32 length;
        std::vector<U8> cipher;
    };
    const Case cases[] = {
        {nullptr, "\0\0\0\0\0\0\0\0", 8, {0xD8, 0xD4, 0xE9, 0xDE, 0xD9, 0x1E, 0x13, 0xF7}},
        {"0123456789ABCDEF", "Skirmane", 8, {0x58, 0x3C, 0xF8, 0x66, 0xCA, 0xC2, 0x56, 0x5B}},
        {"0123456789ABCDEF", "Hello", 5, {0x9D, 0x3F, 0x53, 0x23, 0x10, 0x2F, 0xA2, 0xE9}},
        {"0123456789ABCDEF",
         "The card game!",
         14,
         {0x85, 0x61, 0xA0, 0x55, 0xC2, 0x29, 0x2D, 0x36, 0xA6, 0x42, 0x9B, 0x7C, 0x19, 0x0B, 0xF5, 0x9E}},
        {"\xFF"
         "bcd\x80"
         "fghijklmnop",
         "0123456789abcdef",
         16,
         {0x1A, 0x84, 0x80, 0xDA, 0x1F, 0x46, 0xD0, 0x20, 0x34, 0x56, 0xBC, 0x2D, 0xDC, 0x83, 0x1B, 0x40}},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        XTea cipher;
        if (c.key)
        {
            ASSERT_TRUE(cipher.SetKey(c.key));
        }
        const U32 padded = static_cast<U32>(c.cipher.size());

        AlignedBuffer encoded(padded);
        EXPECT_EQ(cipher.Encode(c.plain, encoded.Data(), c.length), padded) << c.plain;
        EXPECT_EQ(encoded.Bytes(padded), c.cipher) << c.plain;
        // Nothing is written past the padded length.
        EXPECT_EQ(encoded.Data()[padded], 0x23);

        AlignedBuffer decoded(padded);
        EXPECT_EQ(cipher.Decode(encoded.Data(), decoded.Data(), padded), padded);
        std::vector<U8> expected(c.plain, c.plain + c.length);
        expected.resize(padded, 0);
        EXPECT_EQ(decoded.Bytes(padded), expected) << c.plain;
    }
}

TEST(XTeaTest, EncodeAndDecodeWorkInPlace)
{
    MemorySystemScope memory;
    XTea cipher;
    ASSERT_TRUE(cipher.SetKey("0123456789ABCDEF"));
    AlignedBuffer buffer(8);
    std::memcpy(buffer.Data(), "Hello", 5);
    EXPECT_EQ(cipher.Encode(buffer.Data(), buffer.Data(), 5), 8u);
    EXPECT_EQ(buffer.Bytes(8), (std::vector<U8>{0x9D, 0x3F, 0x53, 0x23, 0x10, 0x2F, 0xA2, 0xE9}));
    EXPECT_EQ(cipher.Decode(buffer.Data(), buffer.Data(), 8), 8u);
    EXPECT_EQ(buffer.Bytes(8), (std::vector<U8>{'H', 'e', 'l', 'l', 'o', 0, 0, 0}));
}

TEST(XTeaTest, DecodingAPartialBlockIsReportedAndItsBytesAreCopiedUnchanged)
{
    MemorySystemScope memory;
    XTea cipher;
    ASSERT_TRUE(cipher.SetKey("0123456789ABCDEF"));
    const std::vector<U8> input = {0x9D, 0x3F, 0x53, 0x23, 0x10, 0x2F, 0xA2, 0xE9, 0xAA, 0xBB, 0xCC};
    AlignedBuffer output(input.size());

    RecordingAssertHandler asserts;
    EXPECT_EQ(cipher.Decode(input.data(), output.Data(), 11), 11u);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"InLenght % (sizeof(U32)*2) == 0 / Not a valid size for TEA to decode. Must be "
                                        "a multiple of 8 bytes.\n"}));
    EXPECT_EQ(output.Bytes(11), (std::vector<U8>{'H', 'e', 'l', 'l', 'o', 0, 0, 0, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(output.Data()[11], 0x23);
}

TEST(XTeaTest, EmptyAndNullInputsWriteNothing)
{
    MemorySystemScope memory;
    XTea cipher;
    AlignedBuffer buffer(8);
    EXPECT_EQ(cipher.Encode("abc", buffer.Data(), 0), 0u);
    EXPECT_EQ(cipher.Decode("abc", buffer.Data(), 0), 0u);
    EXPECT_EQ(buffer.Data()[0], 0x23);

    RecordingAssertHandler asserts;
    EXPECT_EQ(cipher.Encode(nullptr, buffer.Data(), 8), 0u);
    EXPECT_EQ(cipher.Decode(buffer.Data(), nullptr, 8), 0u);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"InBuffer", "OutBuffer"}));
}

TEST(XTeaTest, ALengthWhosePaddingDoesNotFitIsRefusedBeforeAnythingIsWritten)
{
    MemorySystemScope memory;
    XTea cipher;
    AlignedBuffer buffer(8);
    RecordingAssertHandler asserts;
    EXPECT_EQ(cipher.Encode(buffer.Data(), buffer.Data(), 0xFFFFFFF9u), 0u);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(buffer.Data()[0], 0x23);
}

TEST(XTeaTest, UnalignedBuffersAreReportedAndStillCiphered)
{
    MemorySystemScope memory;
    XTea cipher;
    ASSERT_TRUE(cipher.SetKey("0123456789ABCDEF"));
    AlignedBuffer buffer(17);
    U8* const pUnaligned = buffer.Data() + 1;

    RecordingAssertHandler asserts;
    EXPECT_EQ(cipher.Encode("Hello", pUnaligned, 5), 8u);
    EXPECT_EQ(std::vector<U8>(pUnaligned, pUnaligned + 8),
              (std::vector<U8>{0x9D, 0x3F, 0x53, 0x23, 0x10, 0x2F, 0xA2, 0xE9}));
    EXPECT_EQ(cipher.Decode(pUnaligned, pUnaligned, 8), 8u);
    EXPECT_EQ(std::memcmp(pUnaligned, "Hello\0\0\0", 8), 0);
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"VIMBLE_PTR_ALIGNED(toEncode, 4)", "VIMBLE_PTR_ALIGNED(toDecode, 4)"}));
}
