#include "vimble/serialization/BinarySerializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/stream/IBaseStream.h"
#include "vimble/stream/OBaseStream.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Vimble;

namespace
{
using Bytes = std::vector<U8>;

class BinarySerializerTest : public testing::Test
{
protected:
    BinarySerializerTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    Bytes Stored(const char* pName) const
    {
        const std::string contents = m_Memory.Contents(pName);
        return Bytes(contents.begin(), contents.end());
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
    std::array<U8, 5> m_Buffer; // small, so that strings cross buffer fills
};

TEST_F(BinarySerializerTest, TheHeaderReadsBackWhatWasWritten)
{
    BinarySerializer::Header written;
    written.m_ByteOrderMark = BinarySerializer::BigEndianMark;
    written.m_Version = 2;
    written.m_DataVersion = 0xA1B2C3D4;
    U8 bytes[BinarySerializer::HeaderSize];
    BinarySerializer::WriteHeader(written, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 20),
              (Bytes{'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'B', 2, 0xD4, 0xC3, 0xB2, 0xA1}));
    BinarySerializer::Header read;
    ASSERT_TRUE(BinarySerializer::ReadHeader(bytes, read));
    EXPECT_EQ(read.m_ByteOrderMark, 'B');
    EXPECT_EQ(read.m_Version, 2);
    EXPECT_EQ(read.m_DataVersion, 0xA1B2C3D4u);
}

TEST_F(BinarySerializerTest, CountedStringsCrossBufferFills)
{
    {
        OBaseStream stream("mem:out", m_Buffer.data(), m_Buffer.size());
        BinarySerializer::WriteCountedString(stream, "", 0); // the count alone
        BinarySerializer::WriteCountedString(stream, u"wide", 4);
        BinarySerializer::WriteCountedString(stream, "skipped", 7);
        BinarySerializer::WriteCountedString(stream, "narrow", 6);
    }
    EXPECT_EQ(Stored("out"),
              (Bytes{0, 0,   0,   0,   4,   0,   0,   0,   'w', 0, 'i', 0, 'd', 0,   'e', 0,   7,   0,  0,
                     0, 's', 'k', 'i', 'p', 'p', 'e', 'd', 6,   0, 0,   0, 'n', 'a', 'r', 'r', 'o', 'w'}));

    IBaseStream stream("mem:out", m_Buffer.data(), m_Buffer.size());
    MemInterface* const allocator = MemDefaultAllocator::GetInstance();
    bool complete = false;
    char* const pEmpty = BinarySerializer::ReadCountedString<Char>(stream, allocator, nullptr, 0xFFFFFFFF, complete);
    EXPECT_STREQ(pEmpty, "");
    EXPECT_TRUE(complete);
    VIMBLE_FREE(pEmpty);
    WChar wide[5];
    BinarySerializer::ReadCountedString<WChar>(stream, allocator, wide, 4, complete);
    EXPECT_EQ(std::u16string(wide), u"wide");
    EXPECT_TRUE(BinarySerializer::SkipCountedString<Char>(stream));
    char narrow[7];
    BinarySerializer::ReadCountedString<Char>(stream, allocator, narrow, 6, complete);
    EXPECT_STREQ(narrow, "narrow");
    EXPECT_TRUE(complete);
    EXPECT_TRUE(stream.IsEof());
    EXPECT_FALSE(BinarySerializer::SkipCountedString<Char>(stream)); // nothing left
}

TEST_F(BinarySerializerTest, ReadingACutStringKeepsItsWholeCharacters)
{
    // Three wide characters promised, two and a byte stored.
    m_Memory.PutFile("in", std::string("\x03\0\0\0a\0b\0c", 9));
    IBaseStream stream("mem:in", m_Buffer.data(), m_Buffer.size());
    WChar wide[4] = {u'x', u'x', u'x', u'x'};
    bool complete = true;
    BinarySerializer::ReadCountedString<WChar>(stream, nullptr, wide, 3, complete);
    EXPECT_EQ(std::u16string(wide), u"ab");
    EXPECT_FALSE(complete);
}
} // namespace
