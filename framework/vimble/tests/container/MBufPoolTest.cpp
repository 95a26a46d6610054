#include "vimble/container/MBufPool.h"

#include "vimble/container/MBlock.h"
#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/core/Error.h"

#include "support/FrameworkScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
class MBufPoolTest : public ::testing::Test
{
protected:
    VimbleTest::FrameworkScope m_Framework;
};

std::vector<MBuf*> ChainMembers(MBuf* first)
{
    std::vector<MBuf*> members;
    for (MBuf* mbuf = first; mbuf; mbuf = mbuf->GetNext())
        members.push_back(mbuf);
    return members;
}
} // namespace

TEST_F(MBufPoolTest, APoolOfEightHandsOutEightThenNullWithOutOfMBufs)
{
    MBufPool pool(8);
    EXPECT_EQ(pool.GetTotalCount(), 8u);
    std::vector<MBuf*> singles;
    for (int index = 0; index < 5; ++index)
        singles.push_back(pool.Alloc());
    MBuf* const chain = pool.AllocChain(3);
    std::set<MBuf*> taken(singles.begin(), singles.end());
    for (MBuf* mbuf : ChainMembers(chain))
        taken.insert(mbuf);
    EXPECT_EQ(taken.size(), 8u);
    EXPECT_EQ(taken.count(nullptr), 0u);
    for (MBuf* mbuf : taken)
    {
        EXPECT_EQ(mbuf->GetPool(), &pool);
        EXPECT_EQ(mbuf->GetLength(), 0u);
        EXPECT_EQ(mbuf->GetData(), nullptr);
        EXPECT_EQ(mbuf->GetBlock(), nullptr);
    }

    Error::Clear();
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(Error::Get(), static_cast<U32>(Error::OutOfMBufs));
    EXPECT_STREQ(Error::GetText(Error::nb_err_max), "OutOfMBufs");

    MBuf::FreeChain(chain);
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    MBuf* const again = pool.AllocChain(3);
    EXPECT_EQ(ChainMembers(again).size(), 3u);
    EXPECT_EQ(pool.GetFreeCount(), 0u);

    MBuf::FreeChain(again);
    for (MBuf* mbuf : singles)
        MBuf::FreeChain(mbuf);
    EXPECT_EQ(pool.GetFreeCount(), 8u);
}

TEST_F(MBufPoolTest, AChainLongerThanTheFreeMBufsTakesNoneAndAChainOfNoneIsReported)
{
    MBufPool pool(4);
    MBuf* const held = pool.Alloc();
    Error::Clear();
    EXPECT_EQ(pool.AllocChain(4), nullptr);
    EXPECT_EQ(Error::Get(), static_cast<U32>(Error::OutOfMBufs));
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(pool.AllocChain(0), nullptr);
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"nbMBufsInChain > 0"}));
    }
    MBuf* const rest = pool.AllocChain(3);
    EXPECT_EQ(ChainMembers(rest).size(), 3u);
    MBuf::Link(held, rest);
    MBuf::FreeChain(held);
    EXPECT_EQ(pool.GetFreeCount(), 4u);
}

TEST_F(MBufPoolTest, AddMBufsGrowsThePoolWithTaggedArrays)
{
    VimbleTest::RecordingMemoryHook hook;
    {
        MBufPool pool;
        EXPECT_EQ(pool.GetTotalCount(), 0u);
        EXPECT_EQ(pool.Alloc(), nullptr);
        EXPECT_TRUE(pool.AddMBufs(2));
        EXPECT_TRUE(pool.AddMBufs(3));
        EXPECT_EQ(pool.GetTotalCount(), 5u);
        EXPECT_EQ(pool.GetFreeCount(), 5u);
        U32 usage = 7;
        pool.GetUsage(usage);
        EXPECT_EQ(usage, 0u);
    }
    std::vector<std::string> allocations;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.slot != "Free" && call.tag != "Vimble::Lockfree node dispenser")
            allocations.push_back(call.tag + " " + call.objectType);
    }
    EXPECT_EQ(allocations, (std::vector<std::string>{"Vimble::MBufPool::m_mbufsArraysStartList LockFreeStack<MBuf*>",
                                                     "Vimble::MBufPool::m_freeMBufsList LockFreeStack<MBuf*>",
                                                     "Vimble::MBufPool MBuf", "Vimble::MBufPool MBuf"}));
}

TEST_F(MBufPoolTest, AnArrayThatCannotBeHadIsReported)
{
    VimbleTest::RecordingAllocator failing;
    MBufPool pool(&failing);
    failing.FailNext(1);
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(pool.AddMBufs(4));
        EXPECT_TRUE(recorder.Saw("firstMBufInArray != 0"));
    }
    EXPECT_EQ(pool.GetTotalCount(), 0u);
    EXPECT_TRUE(pool.AddMBufs(4));
    EXPECT_EQ(pool.GetTotalCount(), 4u);
}

TEST_F(MBufPoolTest, ABrokenChainIsReportedAndNothingOfItReturns)
{
    MBufPool pool(6);
    MBufPool other(1);
    MBuf* const chain = pool.AllocChain(3);
    MBuf* const last = chain->GetNext()->GetNext();
    MBuf* const foreign = other.Alloc();
    struct Case
    {
        MBuf* first;
        MBuf* last;
        U32 count;
        std::string expected;
    };
    const Case cases[] = {
        {chain, chain->GetNext(), 3, "mbuf == last / The chain doesn't end at its last MBuf"},
        {chain, last, 4, "mbuf != 0 / The chain is shorter than its count"},
        {foreign, foreign, 1, "mbuf->m_pool == this / The MBuf belongs to another pool"},
        {nullptr, nullptr, 1, "mbuf != 0 / The chain is shorter than its count"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        pool.ReleaseChain(c.first, c.last, c.count);
        EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{c.expected});
        EXPECT_EQ(pool.GetFreeCount(), 3u);
    }
    pool.ReleaseChain(chain, last, 3);
    EXPECT_EQ(pool.GetFreeCount(), 6u);
    MBuf::FreeChain(foreign);
    EXPECT_EQ(other.GetFreeCount(), 1u);
}

TEST_F(MBufPoolTest, AChainFreedTwiceIsReportedAndItsMBufsAreHandedOutOnce)
{
    MBufPool pool(3);
    MBuf* const first = pool.Alloc();
    MBuf::FreeChain(first);
    {
        RecordingAssertHandler recorder;
        MBuf::FreeChain(first);
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{"!mbuf->m_isFree / The MBuf was released already"}));
    }
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    std::set<MBuf*> taken;
    for (int index = 0; index < 3; ++index)
        taken.insert(pool.Alloc());
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(pool.Alloc(), nullptr);
    for (MBuf* mbuf : taken)
        MBuf::FreeChain(mbuf);
}

TEST_F(MBufPoolTest, AChainOfSeveralPoolsReturnsEachMBufToItsOwnPool)
{
    MBufPool first(2);
    MBufPool second(2);
    MBuf* const chain = first.Alloc();
    MBuf::Link(chain, second.AllocChain(2));
    MBuf::Link(chain, first.Alloc());
    EXPECT_EQ(ChainMembers(chain).size(), 4u);
    MBuf::FreeChain(chain);
    EXPECT_EQ(first.GetFreeCount(), 2u);
    EXPECT_EQ(second.GetFreeCount(), 2u);
}

TEST_F(MBufPoolTest, ThePoolsStacksTakeTheirNodesFromTheFrameworksDispenser)
{
    LockFreeNodeDispenser<MBuf*>* const dispenser = MBufNodeDispenserHolder::GetInstance()->GetDispenser();
    EXPECT_EQ(dispenser, LockFreeNodeDispenser<MBuf*>::GetGlobal());
    ASSERT_EQ(dispenser->GetFreeCount(), 0);
    {
        MBufPool pool(4);
        EXPECT_EQ(dispenser->GetFreeCount(), 0);
        MBuf* const mbuf = pool.Alloc();
        EXPECT_EQ(dispenser->GetFreeCount(), 1);
        MBuf::FreeChain(mbuf);
        EXPECT_EQ(dispenser->GetFreeCount(), 0);
    }
    // One node for each free MBuf and one for the array.
    EXPECT_EQ(dispenser->GetFreeCount(), 4 + 1);
}

// Threads take chains of one to three MBufs, write their mark into each and
// check it before freeing the chain: an MBuf handed to two threads at once
// would show. In the end every MBuf is free again.
TEST_F(MBufPoolTest, ThreadsTakeAndReturnChainsAtOnceWithoutSharingAnMBuf)
{
    constexpr U32 ThreadCount = 8;
    constexpr U32 Rounds = 20000;
    constexpr U32 LongestChain = 3;
    MBufPool pool(ThreadCount * LongestChain);
    std::latch start(ThreadCount);
    std::vector<std::thread> threads;
    std::vector<U32> failures(ThreadCount, 0);
    std::vector<U8> marks(ThreadCount);
    for (U32 thread = 0; thread < ThreadCount; ++thread)
        threads.emplace_back(
            [&, thread]
            {
                start.arrive_and_wait();
                for (U32 round = 0; round < Rounds; ++round)
                {
                    MBuf* const chain = pool.AllocChain(1 + round % LongestChain);
                    if (!chain)
                    {
                        ++failures[thread];
                        continue;
                    }
                    for (MBuf* mbuf = chain; mbuf; mbuf = mbuf->GetNext())
                        mbuf->SetData(1, &marks[thread]);
                    for (MBuf* mbuf = chain; mbuf; mbuf = mbuf->GetNext())
                        failures[thread] += mbuf->GetData() != &marks[thread];
                    MBuf::FreeChain(chain);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<U32>(ThreadCount, 0));
    EXPECT_EQ(pool.GetFreeCount(), ThreadCount * LongestChain);
}
