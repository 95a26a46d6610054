#include "vimble/compression/ZLibDeflate.h"

#include "support/MemorySystemScope.h"
#include "support/PlainZLib.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// The caller's loop: feed everything, draining full output blocks of
// blockSize bytes, then finish and drain until the stream ends.
Bytes Compress(ZLibDeflate& deflator, const Bytes& input, U32 blockSize)
{
    Bytes out;
    Bytes block(blockSize);
    auto drain = [&]
    {
        out.insert(out.end(), block.begin(), block.begin() + deflator.GetProducedOutput());
        deflator.SetOutput(block.data(), blockSize);
    };
    deflator.SetOutput(block.data(), blockSize);
    if (!input.empty())
    {
        deflator.SetInput(input.data(), static_cast<U32>(input.size()));
        S32 status = CompressionInterface::STATUS_NEED_OUTPUT;
        while ((status = deflator.Process()) == CompressionInterface::STATUS_NEED_OUTPUT)
            drain();
        EXPECT_EQ(status, CompressionInterface::STATUS_NEED_INPUT);
        EXPECT_EQ(deflator.GetAvailableInput(), 0u);
    }
    S32 status = CompressionInterface::STATUS_NEED_OUTPUT;
    while ((status = deflator.Finish()) == CompressionInterface::STATUS_NEED_OUTPUT)
        drain();
    EXPECT_EQ(status, CompressionInterface::STATUS_END);
    drain();
    return out;
}

class ZLibDeflateTest : public testing::Test
{
protected:
    VimbleTest::MemorySystemScope m_Memory;
};

TEST_F(ZLibDeflateTest, EmptyInputGivesTheEightByteStreamOfItsLevel)
{
    // The header's level bits tell the level: 0x01 fastest, 0x9C default, 0xDA best.
    struct Case
    {
        S32 type;
        Bytes expected;
    };
    const Case cases[] = {
        {ZLibDeflate::COMPRESSION_DEFAULT, {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {ZLibDeflate::COMPRESSION_SPEED, {0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {ZLibDeflate::COMPRESSION_SIZE, {0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {7, {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        ZLibDeflate deflator(nullptr, c.type);
        U8 block[64];
        deflator.SetOutput(block, sizeof block);
        EXPECT_EQ(deflator.Finish(), CompressionInterface::STATUS_END);
        EXPECT_EQ(Bytes(block, block + deflator.GetProducedOutput()), c.expected);
    }
}

TEST_F(ZLibDeflateTest, EachTypeCompressesAtItsLevel)
{
    const Bytes text = VimbleTest::SampleText(20000);
    struct Case
    {
        S32 type;
        int level;
    };
    for (const Case& c : {Case{0, Z_DEFAULT_COMPRESSION}, Case{1, 1}, Case{2, 9}})
    {
        SCOPED_TRACE(c.type);
        ZLibDeflate deflator(nullptr, c.type);
        const Bytes compressed = Compress(deflator, text, 65536);
        // One-shot deflate at the same level is the same computation.
        EXPECT_EQ(compressed, VimbleTest::PlainDeflate(text, c.level));
    }
}

TEST_F(ZLibDeflateTest, SmallOutputBlocksAskForRoomAndStillMakeOneStream)
{
    const Bytes text = VimbleTest::SampleText(100000);
    ZLibDeflate deflator;
    const Bytes compressed = Compress(deflator, text, 100);
    EXPECT_LT(compressed.size(), text.size() / 2);
    EXPECT_EQ(VimbleTest::PlainInflate(compressed), text);
}

TEST_F(ZLibDeflateTest, ResetCompletesTheStreamAndStartsAnIndependentOne)
{
    const Bytes first = VimbleTest::SampleText(5000, 1);
    const Bytes second = VimbleTest::SampleText(7000, 2);
    ZLibDeflate deflator;
    Bytes block(65536);

    deflator.SetOutput(block.data(), static_cast<U32>(block.size()));
    deflator.SetInput(first.data(), static_cast<U32>(first.size()));
    EXPECT_EQ(deflator.Process(), CompressionInterface::STATUS_NEED_INPUT);
    EXPECT_EQ(deflator.Reset(), CompressionInterface::STATUS_END);
    const Bytes stream1(block.begin(), block.begin() + deflator.GetProducedOutput());

    deflator.SetOutput(block.data(), static_cast<U32>(block.size()));
    deflator.SetInput(second.data(), static_cast<U32>(second.size()));
    EXPECT_EQ(deflator.Process(), CompressionInterface::STATUS_NEED_INPUT);
    EXPECT_EQ(deflator.Finish(), CompressionInterface::STATUS_END);
    const Bytes stream2(block.begin(), block.begin() + deflator.GetProducedOutput());

    EXPECT_EQ(VimbleTest::PlainInflate(stream1), first);
    EXPECT_EQ(VimbleTest::PlainInflate(stream2), second);
}

TEST_F(ZLibDeflateTest, ResetWithoutRoomToFinishKeepsTheStreamUntilDrained)
{
    const Bytes text = VimbleTest::SampleText(3000);
    ZLibDeflate deflator;
    U8 block[16];
    Bytes out;
    deflator.SetOutput(block, sizeof block);
    deflator.SetInput(text.data(), static_cast<U32>(text.size()));
    S32 status = deflator.Process();
    while (status == CompressionInterface::STATUS_NEED_OUTPUT)
    {
        out.insert(out.end(), block, block + deflator.GetProducedOutput());
        deflator.SetOutput(block, sizeof block);
        status = deflator.Process();
    }
    ASSERT_EQ(status, CompressionInterface::STATUS_NEED_INPUT);

    // 16 bytes cannot hold the rest of the stream: Reset asks for room and
    // resets only once the stream is out.
    int resets = 0;
    while ((status = deflator.Reset()) == CompressionInterface::STATUS_NEED_OUTPUT)
    {
        ++resets;
        out.insert(out.end(), block, block + deflator.GetProducedOutput());
        deflator.SetOutput(block, sizeof block);
    }
    EXPECT_EQ(status, CompressionInterface::STATUS_END);
    EXPECT_GT(resets, 0);
    out.insert(out.end(), block, block + deflator.GetProducedOutput());
    EXPECT_EQ(VimbleTest::PlainInflate(out), text);

    // The codec is rearmed: the next stream is complete on its own.
    deflator.SetOutput(block, sizeof block);
    EXPECT_EQ(deflator.Finish(), CompressionInterface::STATUS_END);
    EXPECT_EQ(VimbleTest::PlainInflate(block, deflator.GetProducedOutput()), Bytes{});
}

TEST_F(ZLibDeflateTest, FullOutputBlockAsksForRoomWhateverZLibAnswered)
{
    const Bytes text = VimbleTest::SampleText(4000);
    ZLibDeflate deflator;
    U8 block[4] = {};

    // An empty block: zlib can make no progress (Z_BUF_ERROR).
    deflator.SetOutput(block, 0);
    deflator.SetInput(text.data(), static_cast<U32>(text.size()));
    EXPECT_EQ(deflator.Process(), CompressionInterface::STATUS_NEED_OUTPUT);

    // A block that fills up while zlib progresses (Z_OK).
    deflator.SetOutput(block, sizeof block);
    EXPECT_EQ(deflator.Finish(), CompressionInterface::STATUS_NEED_OUTPUT);
    EXPECT_EQ(deflator.GetProducedOutput(), 4u);
    EXPECT_EQ(deflator.GetAvailableOutput(), 0u);
}

TEST_F(ZLibDeflateTest, DestroyingAnUnfinishedCompressorLeavesTheOutputBlockAlone)
{
    const Bytes text = VimbleTest::SampleText(1000);
    Bytes block(4096, 0xEE);
    U32 produced = 0;
    {
        ZLibDeflate deflator;
        deflator.SetOutput(block.data(), static_cast<U32>(block.size()));
        deflator.SetInput(text.data(), static_cast<U32>(text.size()));
        ASSERT_EQ(deflator.Process(), CompressionInterface::STATUS_NEED_INPUT);
        produced = deflator.GetProducedOutput();
    }
    EXPECT_TRUE(std::all_of(block.begin() + produced, block.end(), [](U8 byte) { return byte == 0xEE; }));
}
} // namespace
