#include "vimble/memory/MemStat.h"

#include "vimble/core/System.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocFixed.h"
#include "vimble/memory/MemDebug.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemSysAlloc.h"
#include "vimble/thread/Tls.h"

#include "support/ConfigOverride.h"
#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>
#include <vector>

using Vimble::MemStat;
using Vimble::S64;
using Vimble::U32;
using Vimble::U64;
using VimbleTest::MemorySystemScope;

namespace
{
void* Allocate(Vimble::MemInterface& allocator, U32 size)
{
    return Vimble::MemAllocBytes(Vimble::VIMBLE_MEMOP_ALLOC, size, &allocator, nullptr, "Stat", nullptr, 1,
                                 "game/Stat.cpp");
}

void Free(Vimble::MemInterface& allocator, void* pointer)
{
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, pointer, &allocator, 2, "game/Stat.cpp");
}

// The memory system with the statistics layer on its hook stack and, when
// asked, the debugger under it.
class MemStatTest : public ::testing::Test
{
protected:
    explicit MemStatTest(bool withDebugger = false)
    {
        if (withDebugger)
            m_Debug.emplace();
        m_Stat.emplace();
        m_Heap.emplace(false);
    }
    ~MemStatTest() override
    {
        m_Heap.reset();
        m_Stat.reset();
        m_Debug.reset();
    }

    void ExpectCounts(U32 liveBlocks, U32 liveBytes, U32 allocationsEver, U64 bytesEver)
    {
        EXPECT_EQ(m_Stat->GetLiveBlocks(*m_Heap), liveBlocks);
        EXPECT_EQ(m_Stat->GetLiveBytes(*m_Heap), liveBytes);
        EXPECT_EQ(m_Stat->GetAllocationsEver(*m_Heap), allocationsEver);
        EXPECT_EQ(m_Stat->GetBytesEverAllocated(*m_Heap), bytesEver);
        EXPECT_EQ(m_Stat->GetThreadLiveBytes(), static_cast<S64>(liveBytes));
        EXPECT_EQ(m_Stat->GetTotalLiveBytes(), liveBytes);
    }

    Vimble::Tls m_Tls;
    MemorySystemScope m_Memory{MemorySystemScope::DefaultAllocator::Without};
    std::optional<Vimble::MemDebug> m_Debug;
    std::optional<MemStat> m_Stat;
    std::optional<Vimble::MemSysAlloc> m_Heap;
};

class MemStatOverDebugTest : public MemStatTest
{
protected:
    MemStatOverDebugTest()
        : MemStatTest(true)
    {
    }
};
} // namespace

TEST_F(MemStatTest, InstallsItselfOnTheHookStack)
{
    EXPECT_TRUE(m_Stat->IsEnabled());
    EXPECT_EQ(Vimble::MemHook::GetHook(), &*m_Stat);
}

TEST(MemStatConfigTest, StaysOffTheStackWhenSwitchedOff)
{
    VimbleTest::ConfigOverride config;
    config->m_MemStat = Vimble::VIMBLE_CFG_OFF;
    Vimble::Tls tls;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemStat stat;
    EXPECT_FALSE(stat.IsEnabled());
    EXPECT_NE(Vimble::MemHook::GetHook(), &stat);
}

TEST_F(MemStatTest, CountsEachAllocatorAndGoesBackToZeroWhenAllIsFreed)
{
    const U32 sizes[] = {8, 100, 3000, 1};
    std::vector<void*> blocks;
    U32 total = 0;
    for (U32 size : sizes)
    {
        blocks.push_back(Allocate(*m_Heap, size));
        total += size;
    }
    ExpectCounts(4, total, 4, total);

    for (void* block : blocks)
        Free(*m_Heap, block);
    ExpectCounts(0, 0, 4, total);
}

TEST_F(MemStatOverDebugTest, SizesIncludeTheLayersBelow)
{
    const U32 overhead = m_Debug->GetOverhead(8);
    void* const small = Allocate(*m_Heap, 10);
    void* const large = Allocate(*m_Heap, 1000);
    ExpectCounts(2, 1010 + 2 * overhead, 2, 1010 + 2 * overhead);
    Free(*m_Heap, large);
    Free(*m_Heap, small);
    ExpectCounts(0, 0, 2, 1010 + 2 * overhead);
}

TEST_F(MemStatTest, AReallocationMovesTheCountsToTheNewBlock)
{
    void* const block = Allocate(*m_Heap, 40);
    void* const grown = Vimble::MemRealloc(block, 400, &*m_Heap, 3, "game/Stat.cpp");
    ASSERT_NE(grown, nullptr);
    ExpectCounts(1, 400, 2, 440);

    // A resize to 0 frees the block.
    EXPECT_EQ(Vimble::MemRealloc(grown, 0, &*m_Heap, 4, "game/Stat.cpp"), nullptr);
    ExpectCounts(0, 0, 2, 440);
}

TEST_F(MemStatOverDebugTest, ARefusedReallocationKeepsTheCounts)
{
    const U32 overhead = m_Debug->GetOverhead(8);
    void* const block = Allocate(*m_Heap, 40);
    m_Debug->SetAllocFailure(*m_Heap, 0, 1);
    EXPECT_EQ(Vimble::MemRealloc(block, 400, &*m_Heap, 3, "game/Stat.cpp"), nullptr);
    ExpectCounts(1, 40 + overhead, 1, 40 + overhead);
    Free(*m_Heap, block);
    ExpectCounts(0, 0, 1, 40 + overhead);
}

TEST_F(MemStatTest, EachThreadCountsWhatItAllocatedAndFreed)
{
    std::promise<std::pair<U32, void*>> allocated;
    std::promise<void> release;
    std::thread worker(
        [&]
        {
            void* const block = Allocate(*m_Heap, 64);
            allocated.set_value({Vimble::GetCurrentThreadId(), block});
            release.get_future().wait();
        });
    const auto [workerId, block] = allocated.get_future().get();

    S64 workerBytes = 0;
    EXPECT_TRUE(m_Stat->GetThreadLiveBytes(workerId, workerBytes));
    EXPECT_EQ(workerBytes, 64);
    EXPECT_EQ(m_Stat->GetThreadLiveBytes(), 0);

    // A block freed on another thread counts there.
    Free(*m_Heap, block);
    EXPECT_EQ(m_Stat->GetThreadLiveBytes(), -64);
    EXPECT_EQ(m_Stat->GetTotalLiveBytes(), 0u);
    release.set_value();
    worker.join();
}

TEST_F(MemStatTest, ADestroyedAllocatorLeavesNothingOnTheCounters)
{
    void* const kept = Allocate(*m_Heap, 24);
    {
        Vimble::MemAllocFixed fixed(128, 8, m_Memory.SysPage());
        Allocate(fixed, 16);
        Allocate(fixed, 16);
        EXPECT_EQ(m_Stat->GetLiveBytes(fixed), 256u);
        EXPECT_EQ(m_Stat->GetTotalLiveBytes(), 24u + 256u);
    }
    EXPECT_EQ(m_Stat->GetTotalLiveBytes(), 24u);
    EXPECT_EQ(m_Stat->GetThreadLiveBytes(), 24);
    Free(*m_Heap, kept);
}
