#include "vimble/container/MBuf.h"

#include "vimble/container/MBlock.h"
#include "vimble/container/MBufPool.h"

#include "support/FrameworkScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
class MBufTest : public ::testing::Test
{
protected:
    MBufTest() { std::iota(m_Bytes.begin(), m_Bytes.end(), U8{0}); }

    // A chain of MBufs over consecutive ranges of the block, of the given lengths.
    MBuf* ChainOver(const std::vector<U32>& lengths)
    {
        MBuf* const first = m_Pool.AllocChain(static_cast<U32>(lengths.size()));
        U32 offset = 0;
        MBuf* mbuf = first;
        for (U32 length : lengths)
        {
            mbuf->Attach(length, &m_Block, m_Bytes.data() + offset);
            offset += length;
            mbuf = mbuf->GetNext();
        }
        return first;
    }

    static std::vector<U32> LengthsOf(const MBuf* first)
    {
        std::vector<U32> lengths;
        for (const MBuf* mbuf = first; mbuf; mbuf = mbuf->GetNext())
            lengths.push_back(mbuf->GetLength());
        return lengths;
    }

    VimbleTest::FrameworkScope m_Framework;
    std::array<U8, 64> m_Bytes{};
    MBlock m_Block{m_Bytes.data(), static_cast<U32>(m_Bytes.size())};
    MBufPool m_Pool{8};
};
} // namespace

TEST_F(MBufTest, AttachWithoutDataCoversTheWholeBlockAndFreeChainDetachesIt)
{
    MBuf* const mbuf = m_Pool.Alloc();
    mbuf->Attach(3, &m_Block);
    EXPECT_EQ(mbuf->GetLength(), 64u);
    EXPECT_EQ(mbuf->GetData(), m_Bytes.data());
    EXPECT_EQ(mbuf->GetBlock(), &m_Block);
    EXPECT_EQ(m_Block.GetRefCount(), 1);

    MBuf* const second = m_Pool.Alloc();
    second->Attach(10, &m_Block, m_Bytes.data() + 54);
    EXPECT_EQ(second->GetLength(), 10u);
    EXPECT_EQ(m_Block.GetRefCount(), 2);

    mbuf->SetNext(second);
    MBuf::FreeChain(mbuf);
    EXPECT_EQ(m_Block.GetRefCount(), 0);
    EXPECT_EQ(m_Pool.GetFreeCount(), 8u);
}

TEST_F(MBufTest, AttachAndSetDataRefuseWhatTheyCannotHold)
{
    MBuf* const mbuf = m_Pool.Alloc();
    {
        RecordingAssertHandler recorder;
        mbuf->Attach(8, nullptr);
        mbuf->Attach(8, &m_Block, m_Bytes.data() + 60);
        U8 outside[8] = {};
        mbuf->Attach(8, &m_Block, outside);
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{
                      "pMBlock!=0 / ", "LiesInside(*pMBlock, data, length) / The data must lie inside the block",
                      "LiesInside(*pMBlock, data, length) / The data must lie inside the block"}));
    }
    EXPECT_EQ(mbuf->GetBlock(), nullptr);
    EXPECT_EQ(m_Block.GetRefCount(), 0);

    mbuf->Attach(4, &m_Block, m_Bytes.data() + 60);
    {
        RecordingAssertHandler recorder;
        mbuf->Attach(4, &m_Block, m_Bytes.data());
        U8 plain[2] = {};
        mbuf->SetData(2, plain);
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_mblock==0", "m_mblock==0"}));
    }
    EXPECT_EQ(m_Block.GetRefCount(), 1);
    EXPECT_EQ(mbuf->GetData(), m_Bytes.data() + 60);
    MBuf::FreeChain(mbuf);
}

TEST_F(MBufTest, SetNextRefusesToReplaceALinkAndTakeNextUnlinks)
{
    MBuf* const first = m_Pool.AllocChain(2);
    MBuf* const second = first->GetNext();
    MBuf* const other = m_Pool.Alloc();
    {
        RecordingAssertHandler recorder;
        first->SetNext(other);
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_nextMBuf == 0"}));
    }
    EXPECT_EQ(first->GetNext(), second);
    EXPECT_EQ(first->TakeNext(), second);
    EXPECT_EQ(first->GetNext(), nullptr);
    first->SetNext(other);
    EXPECT_EQ(first->GetNext(), other);
    MBuf::FreeChain(first);
    MBuf::FreeChain(second);
    EXPECT_EQ(m_Pool.GetFreeCount(), 8u);
}

TEST_F(MBufTest, ReadAdvancesThroughOneMBufAndReadChainThroughTheChain)
{
    MBuf* const first = ChainOver({4, 3, 5});
    U8 out[16] = {};
    EXPECT_EQ(first->Read(out, 3), 3u);
    EXPECT_EQ(LengthsOf(first), (std::vector<U32>{1, 3, 5}));
    EXPECT_EQ(first->GetData(), m_Bytes.data() + 3);

    EXPECT_EQ(MBuf::ReadChain(first, out + 3, 6), 6u);
    EXPECT_EQ(LengthsOf(first), (std::vector<U32>{0, 0, 3}));
    EXPECT_EQ(MBuf::ReadChain(first, out + 9, 7), 3u);
    EXPECT_EQ(std::vector<U8>(out, out + 12), (std::vector<U8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(MBuf::ReadChain(first, out, 7), 0u);
    MBuf::FreeChain(first);
}

TEST_F(MBufTest, SkipChainAnswersTheFirstMBufThatStillHoldsData)
{
    struct Case
    {
        U32 skip;
        int first;                         // index of the MBuf answered, -1 for null
        std::vector<U32> consumedLengths;  // the chain from the old first MBuf afterwards
        std::vector<U32> remainingLengths; // the chain from the answer
        U8 nextByte;
    };
    const Case cases[] = {
        {0, 0, {4, 3, 5}, {4, 3, 5}, 0}, {2, 0, {2, 3, 5}, {2, 3, 5}, 2}, {4, 1, {0}, {3, 5}, 4},
        {5, 1, {0}, {2, 5}, 5},          {7, 2, {0, 0}, {5}, 7},          {11, 2, {0, 0}, {1}, 11},
        {12, -1, {0, 0, 0}, {}, 0},      {30, -1, {0, 0, 0}, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skip);
        MBuf* const first = ChainOver({4, 3, 5});
        MBuf* const mbufs[] = {first, first->GetNext(), first->GetNext()->GetNext()};
        MBuf* const rest = MBuf::SkipChain(first, c.skip);
        EXPECT_EQ(rest, c.first < 0 ? nullptr : mbufs[c.first]);
        EXPECT_EQ(LengthsOf(first), c.consumedLengths);
        EXPECT_EQ(LengthsOf(rest), c.remainingLengths);
        if (rest)
        {
            EXPECT_EQ(*rest->GetData(), c.nextByte);
        }
        MBuf::FreeChain(first);
        if (rest != first)
            MBuf::FreeChain(rest);
        EXPECT_EQ(m_Pool.GetFreeCount(), 8u);
    }
}

TEST_F(MBufTest, AppendMergesAdjacentRangesOfOneBlockAndLinksAnythingElse)
{
    MBuf* const first = ChainOver({4});
    MBuf* const adjacent = m_Pool.AllocChain(2);
    adjacent->Attach(6, &m_Block, m_Bytes.data() + 4);
    adjacent->GetNext()->Attach(2, &m_Block, m_Bytes.data() + 20);
    EXPECT_EQ(m_Pool.GetFreeCount(), 5u);

    MBuf::Append(first, adjacent);
    EXPECT_EQ(LengthsOf(first), (std::vector<U32>{10, 2}));
    EXPECT_EQ(m_Pool.GetFreeCount(), 6u);
    EXPECT_EQ(m_Block.GetRefCount(), 2);

    // Adjacent in memory, but another block: linked, each keeps its block.
    MBlock next{m_Bytes.data() + 22, 8};
    MBuf* const elsewhere = m_Pool.Alloc();
    elsewhere->Attach(8, &next);
    MBuf::Append(first, elsewhere);
    EXPECT_EQ(LengthsOf(first), (std::vector<U32>{10, 2, 8}));
    EXPECT_EQ(next.GetRefCount(), 1);

    U8 plain[4] = {};
    MBuf* const unrelated = m_Pool.Alloc();
    unrelated->SetData(4, plain);
    MBuf::Link(first, unrelated);
    EXPECT_EQ(LengthsOf(first), (std::vector<U32>{10, 2, 8, 4}));

    MBuf::FreeChain(first);
    EXPECT_EQ(m_Block.GetRefCount(), 0);
    EXPECT_EQ(next.GetRefCount(), 0);
    EXPECT_EQ(m_Pool.GetFreeCount(), 8u);
}

TEST_F(MBufTest, LinkRefusesAChainAlreadyInTheChain)
{
    MBuf* const first = m_Pool.AllocChain(3);
    MBuf* const second = first->GetNext();
    {
        RecordingAssertHandler recorder;
        MBuf::Link(first, second);
        MBuf::Link(first, first);
        EXPECT_EQ(recorder.Count(), 2u);
        EXPECT_TRUE(recorder.Saw("last != other"));
    }
    EXPECT_EQ(LengthsOf(first).size(), 3u);
    MBuf::FreeChain(first);
}

TEST_F(MBufTest, AnMBufDestroyedWhileAttachedIsReported)
{
    RecordingAssertHandler recorder;
    {
        MBuf standalone;
        standalone.Attach(0, &m_Block);
    }
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_mblock == 0"}));
}
