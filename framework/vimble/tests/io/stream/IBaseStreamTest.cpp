#include "vimble/stream/IBaseStream.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

using namespace Vimble;

namespace
{
using Bytes = std::vector<U8>;

class IBaseStreamTest : public testing::Test
{
protected:
    IBaseStreamTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    // "mem:data" holds the bytes 1, 2, ... size.
    void MakeData(U32 size)
    {
        std::string data(size, 0);
        std::iota(data.begin(), data.end(), char{1});
        m_Memory.PutFile("data", data);
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(IBaseStreamTest, ValuesComeInMemoryOrderAcrossRefills)
{
    MakeData(15);
    std::array<U8, 4> buffer;
    IBaseStream stream("mem:data", buffer.data(), buffer.size());
    ASSERT_TRUE(stream.IsValid());

    U8 byte = 0;
    U16 half = 0;
    U64 wide = 0;
    U32 word = 0;
    EXPECT_EQ(stream.Read8(byte), 1u);
    EXPECT_EQ(byte, 0x01);
    EXPECT_EQ(stream.Read16(half), 2u);
    EXPECT_EQ(half, 0x0302);
    EXPECT_EQ(stream.Read64(wide), 8u); // 1 byte buffered, 4 from one refill, 3 from the next
    EXPECT_EQ(wide, 0x0B0A090807060504u);
    EXPECT_EQ(stream.Read32(word), 4u);
    EXPECT_EQ(word, 0x0F0E0D0Cu);
    EXPECT_TRUE(stream.IsEof());
}

TEST_F(IBaseStreamTest, AShortReadOnlyAtTheEndOfTheData)
{
    // 4 bytes asked with 3 left in the buffer: the fourth comes from the
    // refill (a 5-byte file), or the read is short when the file has ended.
    struct Case
    {
        U32 fileSize;
        U32 expected;
    };
    for (const Case& c : {Case{5, 4}, Case{4, 3}})
    {
        SCOPED_TRACE(c.fileSize);
        MakeData(c.fileSize);
        std::array<U8, 4> buffer;
        IBaseStream stream("mem:data", buffer.data(), buffer.size());
        U8 byte = 0;
        ASSERT_EQ(stream.Read8(byte), 1u);
        U32 word = 0;
        EXPECT_EQ(stream.Read32(word), c.expected);
        EXPECT_EQ(word & 0xFFFFFFu, 0x040302u);
        byte = 0xEE;
        EXPECT_EQ(stream.Read8(byte), 0u);
        EXPECT_EQ(byte, 0xEE); // untouched at the end
    }
}

TEST_F(IBaseStreamTest, ReadingTheLastBufferedByteRefillsAtOnce)
{
    MakeData(8);
    std::array<U8, 4> buffer;
    IBaseStream stream("mem:data", buffer.data(), buffer.size());
    Bytes block(4);
    EXPECT_EQ(stream.ReadBlock(block.data(), 4), 4u);
    EXPECT_FALSE(stream.IsEof());
    EXPECT_EQ(stream.ReadBlock(block.data(), 4), 4u);
    EXPECT_EQ(block, (Bytes{5, 6, 7, 8}));
    EXPECT_TRUE(stream.IsEof()); // the refill found the end
}

TEST_F(IBaseStreamTest, BlocksAndSkipsLongerThanTheBuffer)
{
    MakeData(100);
    std::array<U8, 8> buffer;
    IBaseStream stream("mem:data", buffer.data(), buffer.size());
    EXPECT_EQ(stream.Skip(0), 0u);
    EXPECT_EQ(stream.ReadBlock(nullptr, 0), 0u);
    EXPECT_EQ(stream.Skip(10), 10u);
    Bytes block(50);
    EXPECT_EQ(stream.ReadBlock(block.data(), 50), 50u);
    EXPECT_EQ(block.front(), 11);
    EXPECT_EQ(block.back(), 60);
    EXPECT_EQ(stream.Skip(100), 40u);
    EXPECT_TRUE(stream.IsEof());
}

TEST_F(IBaseStreamTest, PositionIsTheFilesLessWhatIsBuffered)
{
    MakeData(10);
    std::array<U8, 4> buffer;
    IBaseStream stream(nullptr, buffer.data(), buffer.size());
    EXPECT_EQ(stream.GetPosition(), 0u); // no file
    ASSERT_TRUE(stream.Open("mem:data", File::READ | File::RANDOM));
    U8 byte = 0;
    stream.Read8(byte);
    EXPECT_EQ(stream.GetPosition(), 1u);
    stream.Skip(5);
    EXPECT_EQ(stream.GetPosition(), 6u);

    // Without RANDOM the file cannot tell.
    ASSERT_TRUE(stream.Open("mem:data"));
    stream.Read8(byte);
    EXPECT_EQ(stream.GetPosition(), 0u);
}

TEST_F(IBaseStreamTest, MissingFileLeavesTheStreamClosed)
{
    std::array<U8, 4> buffer;
    IBaseStream stream("mem:missing", buffer.data(), buffer.size());
    EXPECT_FALSE(stream.IsValid());
    EXPECT_TRUE(stream.IsEof());
    U32 word = 0;
    EXPECT_EQ(stream.Read32(word), 0u);
    EXPECT_TRUE(stream.Close());
}

TEST_F(IBaseStreamTest, WithoutABufferAnOpenStreamReadsNothing)
{
    MakeData(4);
    IBaseStream stream("mem:data");
    EXPECT_NE(stream.GetFile(), nullptr);
    EXPECT_FALSE(stream.IsValid());
    U8 byte = 0;
    EXPECT_EQ(stream.Read8(byte), 0u);
}

TEST_F(IBaseStreamTest, AFailedReadStopsTheStreamAndIsReported)
{
    MakeData(100);
    std::array<U8, 4> buffer;
    IBaseStream stream("mem:data", buffer.data(), buffer.size());
    Bytes block(10);
    ASSERT_EQ(stream.ReadBlock(block.data(), 10), 10u); // 2 more are buffered

    // The next refill fails once; a reader that loops until the end stops.
    m_Memory.FailNextTransfer(Error::InputError);
    U32 bytes = 0;
    U8 byte = 0;
    while (!stream.IsEof())
        bytes += stream.Read8(byte);
    EXPECT_EQ(bytes, 2u);
    EXPECT_FALSE(stream.IsValid());
    EXPECT_TRUE(stream.HasFailed());
    EXPECT_EQ(stream.Read8(byte), 0u); // the file works again; the stream stays failed
    EXPECT_FALSE(stream.Close());

    // A new file starts clean.
    ASSERT_TRUE(stream.Open("mem:data"));
    EXPECT_TRUE(stream.IsValid());
    EXPECT_TRUE(stream.Close());
}

TEST_F(IBaseStreamTest, ANullBufferWithASizeIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    IBaseStream stream(nullptr, nullptr, 16);
    stream.SetBuffer(nullptr, 8);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"(pBuffer) || (!BufferSize)", "(pBuffer) || (!Size)"}));
    MakeData(4);
    ASSERT_TRUE(stream.Open("mem:data"));
    U8 byte = 0;
    EXPECT_EQ(stream.Read8(byte), 0u);
}

TEST_F(IBaseStreamTest, SetBufferDropsWhatIsBuffered)
{
    MakeData(8);
    std::array<U8, 4> first;
    std::array<U8, 4> second;
    IBaseStream stream("mem:data", first.data(), first.size());
    stream.SetBuffer(second.data(), second.size());
    U8 byte = 0;
    EXPECT_EQ(stream.Read8(byte), 1u);
    EXPECT_EQ(byte, 5); // bytes 1 to 4 were in the first buffer
}
} // namespace
