#include "vimble/compression/ZLibInflate.h"

#include "support/MemorySystemScope.h"
#include "support/PlainZLib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// The caller's loop: input in pieces of pieceSize, output in blocks of
// blockSize; answers the content and the last status.
struct Inflated
{
    Bytes content;
    S32 status;
};

Inflated Decompress(ZLibInflate& inflator, const Bytes& stream, std::size_t pieceSize, U32 blockSize)
{
    Inflated result{{}, CompressionInterface::STATUS_NEED_INPUT};
    Bytes block(blockSize);
    std::size_t fed = 0;
    inflator.SetOutput(block.data(), blockSize);
    while (result.status == CompressionInterface::STATUS_NEED_INPUT ||
           result.status == CompressionInterface::STATUS_NEED_OUTPUT)
    {
        if (result.status == CompressionInterface::STATUS_NEED_INPUT)
        {
            if (fed == stream.size())
                break; // starved: the stream is cut short
            const std::size_t piece = std::min(pieceSize, stream.size() - fed);
            inflator.SetInput(stream.data() + fed, static_cast<U32>(piece));
            fed += piece;
        }
        result.status = inflator.Process();
        result.content.insert(result.content.end(), block.begin(), block.begin() + inflator.GetProducedOutput());
        inflator.SetOutput(block.data(), blockSize);
    }
    return result;
}

// A stream made with a preset dictionary, which the codec does not offer.
Bytes StreamWithDictionary()
{
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    static const Bytef dictionary[] = "card duel board";
    deflateSetDictionary(&stream, dictionary, sizeof dictionary - 1);
    Bytes data = VimbleTest::SampleText(100);
    Bytes out(256);
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// bytes with the lowest bit of bytes[index] inverted.
Bytes WithBitFlipped(Bytes bytes, std::size_t index)
{
    if (index < bytes.size())
        bytes[index] ^= 0x01;
    return bytes;
}

class ZLibInflateTest : public testing::Test
{
protected:
    VimbleTest::MemorySystemScope m_Memory;
};

TEST_F(ZLibInflateTest, DecompressesWhateverTheSizesOfInputAndOutputBlocks)
{
    const Bytes text = VimbleTest::SampleText(50000);
    const Bytes stream = VimbleTest::PlainDeflate(text, Z_DEFAULT_COMPRESSION);
    struct Case
    {
        std::size_t pieceSize;
        U32 blockSize;
    };
    for (const Case& c : {Case{1, 4096}, Case{13, 7}, Case{stream.size(), 1}, Case{stream.size(), 65536}})
    {
        SCOPED_TRACE(testing::Message() << "piece " << c.pieceSize << ", block " << c.blockSize);
        ZLibInflate inflator;
        const Inflated result = Decompress(inflator, stream, c.pieceSize, c.blockSize);
        EXPECT_EQ(result.status, CompressionInterface::STATUS_END);
        EXPECT_EQ(result.content, text);
    }
}

TEST_F(ZLibInflateTest, NoInputLeftAndRoomInTheOutputAsksForInput)
{
    ZLibInflate inflator;
    U8 block[64];
    inflator.SetOutput(block, sizeof block);
    EXPECT_EQ(inflator.Process(), CompressionInterface::STATUS_NEED_INPUT);

    // A stream cut short ends the same way: the caller has nothing more to give.
    const Bytes stream = VimbleTest::PlainDeflate(VimbleTest::SampleText(1000), 9);
    const Bytes cut(stream.begin(), stream.end() - 3);
    ZLibInflate second;
    EXPECT_EQ(Decompress(second, cut, cut.size(), 4096).status, CompressionInterface::STATUS_NEED_INPUT);
}

TEST_F(ZLibInflateTest, CorruptStreamsAreErrors)
{
    const Bytes good = VimbleTest::PlainDeflate(VimbleTest::SampleText(1000), Z_DEFAULT_COMPRESSION);
    ASSERT_GT(good.size(), 2u);
    const Bytes badChecksum = WithBitFlipped(good, good.size() - 1);
    const Bytes badHeader = WithBitFlipped(good, 1); // the header check fails
    struct Case
    {
        const char* name;
        Bytes stream;
    };
    const Case cases[] = {
        {"header check", badHeader},
        {"Adler-32 trailer", badChecksum},
        {"block type", {0x78, 0x9C, 0x07, 0x00}},
        {"preset dictionary", StreamWithDictionary()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLibInflate inflator;
        EXPECT_EQ(Decompress(inflator, c.stream, c.stream.size(), 65536).status, CompressionInterface::STATUS_ERROR);
    }
}

TEST_F(ZLibInflateTest, ResetRearmsForTheNextStream)
{
    const Bytes first = VimbleTest::SampleText(3000, 1);
    const Bytes second = VimbleTest::SampleText(4000, 2);
    const Bytes stream1 = VimbleTest::PlainDeflate(first, 1);
    Bytes both = stream1;
    const Bytes stream2 = VimbleTest::PlainDeflate(second, 9);
    both.insert(both.end(), stream2.begin(), stream2.end());

    ZLibInflate inflator(nullptr, true);
    EXPECT_TRUE(inflator.IsChunked());
    Bytes block(65536);
    inflator.SetInput(both.data(), static_cast<U32>(both.size()));
    inflator.SetOutput(block.data(), static_cast<U32>(block.size()));
    ASSERT_EQ(inflator.Process(), CompressionInterface::STATUS_END);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + inflator.GetProducedOutput()), first);
    ASSERT_EQ(inflator.GetAvailableInput(), stream2.size());

    EXPECT_EQ(inflator.Reset(), CompressionInterface::STATUS_NONE);
    inflator.SetOutput(block.data(), static_cast<U32>(block.size()));
    ASSERT_EQ(inflator.Process(), CompressionInterface::STATUS_END);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + inflator.GetProducedOutput()), second);
}

TEST_F(ZLibInflateTest, FinishIsNotOffered)
{
    ZLibInflate inflator;
    EXPECT_EQ(inflator.Finish(), CompressionInterface::STATUS_NONE);
}
} // namespace
