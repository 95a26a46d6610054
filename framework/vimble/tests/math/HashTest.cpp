#include "vimble/math/Hash.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>
#include <zlib.h>

namespace
{
constexpr Vimble::U32 CheckValue = 0xCBF43926u; // CRC-32 of "123456789"

constexpr Vimble::Crc32Table StandardTable = Vimble::MakeCrc32Table(0x04C11DB7u);
static_assert(StandardTable[0] == 0x00000000u && StandardTable[1] == 0x77073096u && StandardTable[2] == 0xEE0E612Cu);

// Copies text into a buffer at the given offset from a 16-byte boundary.
struct PlacedText
{
    PlacedText(const char* text, size_t offset)
    {
        std::memcpy(bytes + offset, text, std::strlen(text) + 1);
        start = bytes + offset;
    }
    alignas(16) char bytes[64] = {};
    const char* start;
};
} // namespace

TEST(HashTest, Crc32OfCheckStringAtEveryAlignment)
{
    for (size_t offset = 0; offset < 8; ++offset)
    {
        const PlacedText placed("123456789", offset);
        EXPECT_EQ(Vimble::Crc32(placed.start, 9), CheckValue) << "offset " << offset;
        EXPECT_EQ(Vimble::StringCrc32(placed.start), CheckValue) << "offset " << offset;
        EXPECT_EQ(Vimble::Crc32(placed.start, 9, StandardTable), CheckValue) << "offset " << offset;
    }
}

TEST(HashTest, Crc32OfNothingIsTheSeed)
{
    const char byte = 'x';
    EXPECT_EQ(Vimble::Crc32(&byte, 0), 0u);
    EXPECT_EQ(Vimble::Crc32(&byte, 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(Vimble::StringCrc32(""), 0u);
    EXPECT_EQ(Vimble::StringCrc32(u""), 0u);
}

TEST(HashTest, Crc32OfRandomBuffersEqualsZlibAndTheByteWiseTable)
{
    std::mt19937 engine(2024);
    std::vector<unsigned char> buffer(600);
    for (unsigned char& byte : buffer)
        byte = static_cast<unsigned char>(engine());

    const Vimble::U32 lengths[] = {1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 32, 33, 63, 64, 65, 100, 255, 256, 257, 511, 512};
    for (Vimble::U32 length : lengths)
    {
        for (size_t offset = 0; offset < 8; ++offset)
        {
            const Vimble::U32 seed = static_cast<Vimble::U32>(engine());
            const unsigned char* data = buffer.data() + offset;
            const auto zlib = static_cast<Vimble::U32>(::crc32(seed, data, length));
            EXPECT_EQ(Vimble::Crc32(data, length, seed), zlib) << "length " << length << " offset " << offset;
            EXPECT_EQ(Vimble::Crc32(data, length, StandardTable, seed), zlib)
                << "length " << length << " offset " << offset;
        }
    }
}

TEST(HashTest, Crc32ContinuesFromAPreviousResult)
{
    const char text[] = "The quick brown fox jumps over the lazy dog";
    const Vimble::U32 length = sizeof text - 1;
    const Vimble::U32 whole = Vimble::Crc32(text, length);
    EXPECT_EQ(whole, 0x414FA339u);
    for (Vimble::U32 split = 0; split <= length; ++split)
    {
        EXPECT_EQ(Vimble::Crc32(text + split, length - split, Vimble::Crc32(text, split)), whole) << split;
        EXPECT_EQ(Vimble::StringCrc32(text + split, Vimble::Crc32(text, split)), whole) << split;
    }
}

TEST(HashTest, MadeTableEqualsZlibTable)
{
    const auto* zlibTable = ::get_crc_table();
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(StandardTable[i], static_cast<Vimble::U32>(zlibTable[i])) << i;
}

TEST(HashTest, TableFormComputesOtherPolynomials)
{
    // CRC-32C (Castagnoli): reflected 0x82F63B78, check value 0xE3069283.
    const Vimble::Crc32Table castagnoli = Vimble::MakeCrc32Table(0x1EDC6F41u);
    EXPECT_EQ(castagnoli[1], 0xF26B8303u);
    EXPECT_EQ(Vimble::Crc32("123456789", 9, castagnoli), 0xE3069283u);
}

TEST(HashTest, WideStringTakesLowByteThenHighByte)
{
    const unsigned char digits[] = {0x31, 0, 0x32, 0, 0x33, 0, 0x34, 0, 0x35, 0, 0x36, 0, 0x37, 0, 0x38, 0, 0x39, 0};
    EXPECT_EQ(Vimble::StringCrc32(u"123456789"), Vimble::Crc32(digits, sizeof digits));

    const unsigned char euroEacute[] = {0xAC, 0x20, 0xE9, 0x00};
    EXPECT_EQ(Vimble::StringCrc32(u"\u20AC\u00E9"), Vimble::Crc32(euroEacute, sizeof euroEacute));
}

TEST(HashTest, NarrowStringHashesEveryByteBeforeTheTerminator)
{
    // 0x80 in every fourth byte defeats a careless zero-byte test on whole words.
    const char text[] = "abc\x80"
                        "def\x80"
                        "ghi\x80"
                        "jk";
    const Vimble::U32 expected = Vimble::Crc32(text, sizeof text - 1);
    for (size_t offset = 0; offset < 8; ++offset)
    {
        const PlacedText placed(text, offset);
        EXPECT_EQ(Vimble::StringCrc32(placed.start), expected) << "offset " << offset;
    }
}

TEST(HashTest, NullDataIsReportedAndGivesTheSeed)
{
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vimble::Crc32(nullptr, 4, 7u), 7u);
    EXPECT_EQ(Vimble::Crc32(nullptr, 4, StandardTable, 7u), 7u);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(recorder.Saw("pData"));

    recorder.Clear();
    EXPECT_EQ(Vimble::StringCrc32(static_cast<const char*>(nullptr), 7u), 7u);
    EXPECT_EQ(Vimble::StringCrc32(static_cast<const Vimble::WChar*>(nullptr), 7u), 7u);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(recorder.Saw("pZar"));
}

// Expected values printed by gen_hash_values.py (an independent model of both hashes).
TEST(HashTest, Lookup2AndSuperFastHashMatchTheirPublishedAlgorithms)
{
    struct Case
    {
        const char* bytes;
        Vimble::U32 length;
        Vimble::U32 lookup2;
        Vimble::U32 superFast;
    };
    const Case cases[] = {
        {"", 0, 0xBD49D10DU, 0x00000000U},
        {"a", 1, 0x29EEC818U, 0x4866210BU},
        {"ab", 2, 0x9879AC41U, 0x8D55535EU},
        {"abc", 3, 0x251E4793U, 0x1D272C17U},
        {"abcd", 4, 0x5AE61FA5U, 0x1CB7712CU},
        {"abcdefg", 7, 0xB9E6762CU, 0x89420E6AU},
        {"abcdefghijk", 11, 0xE52B8E4CU, 0x171B83BDU},
        {"abcdefghijkl", 12, 0x0B1B3EA5U, 0xF20005C0U},
        {"abcdefghijklm", 13, 0x3122B031U, 0x5C3B90ECU},
        {"Four score and seven years ago", 30, 0x50F2424BU, 0x4E36AD41U},
        {"\377", 1, 0xCDCA3F48U, 0xA5D9F42EU},
        {"\200\201", 2, 0x7834B769U, 0x2E45D0AAU},
        {"\376\375\374", 3, 0xA4E12B83U, 0x61E624A2U},
        {"\200\201\202\203\204\205\206\207\210\211\212", 11, 0xF4AFB542U, 0xA9498534U},
        {"\351\352\353\354\355\356\357\360\361\362\363\364\365\366\367\370\371\372\373\374\375\376\377", 23,
         0xEC472C60U, 0x2F0B4038U},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vimble::Hash(c.bytes, c.length), c.lookup2) << '"' << c.bytes << '"';
        EXPECT_EQ(Vimble::Hash(c.bytes), c.lookup2) << '"' << c.bytes << '"';
        EXPECT_EQ(Vimble::SuperFastHash(c.bytes, c.length), c.superFast) << '"' << c.bytes << '"';
        EXPECT_EQ(Vimble::SuperFastHash(c.bytes), c.superFast) << '"' << c.bytes << '"';
    }
}

TEST(HashTest, Lookup2StartsFromTheInitialValue)
{
    EXPECT_EQ(Vimble::Hash("Four score and seven years ago", 30, 0x12345678u), 0x6747FD70u);
}

TEST(HashTest, EmptyInputNeedsNoData)
{
    EXPECT_EQ(Vimble::Hash(nullptr, 0), 0xBD49D10Du);
    EXPECT_EQ(Vimble::SuperFastHash(nullptr, 0), 0u);
}

TEST(HashTest, NullDataWithALengthIsReportedAndHashedAsEmpty)
{
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vimble::Hash(nullptr, 5), 0xBD49D10Du);
    EXPECT_EQ(Vimble::SuperFastHash(nullptr, 5), 0u);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(recorder.Saw("pData || length == 0"));

    recorder.Clear();
    EXPECT_EQ(Vimble::Hash(static_cast<const char*>(nullptr)), 0xBD49D10Du);
    EXPECT_EQ(Vimble::SuperFastHash(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(recorder.Saw("pZar"));
}
