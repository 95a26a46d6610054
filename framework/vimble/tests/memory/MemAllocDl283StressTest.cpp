// Many threads allocating and freeing on one general heap through the
// framework's allocation calls, with no hook layer installed.
#include "vimble/memory/MemAllocDl283.h"

#include "vimble/memory/MemAlloc.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using Vimble::DlMallocInfo;
using Vimble::MemAllocDl283;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;

namespace
{
constexpr U32 THREAD_COUNT = 16;
constexpr U32 OPERATIONS_PER_THREAD = 200000;
constexpr U32 SLOTS_PER_THREAD = 128;

// Mostly small blocks, some medium, a few on both sides of the mapping
// threshold (256 KB).
U32 PickSize(std::mt19937& random)
{
    const U32 kind = random() % 100;
    if (kind < 60)
        return 1 + random() % 256;
    if (kind < 90)
        return 257 + random() % 8000;
    if (kind < 98)
        return 8192 + random() % (120 * 1024);
    return 128 * 1024 + random() % (272 * 1024);
}

U32 PickAlignment(std::mt19937& random)
{
    return random() % 8 == 0 ? 16u << (random() % 5) : 8u;
}

struct Block
{
    U8* m_pData = nullptr;
    U32 m_Size = 0;
    U64 m_Stamp = 0;
};

// The first and last 8 bytes of a block carry its stamp (the first bytes only
// when the two would overlap).
U32 StampSpan(const Block& block)
{
    return block.m_Size < 8 ? block.m_Size : 8;
}

U8* LastStamp(const Block& block)
{
    return block.m_Size < 16 ? block.m_pData : block.m_pData + block.m_Size - 8;
}

void Stamp(const Block& block)
{
    std::memcpy(block.m_pData, &block.m_Stamp, StampSpan(block));
    std::memcpy(LastStamp(block), &block.m_Stamp, StampSpan(block));
}

bool HasStamp(const Block& block)
{
    return std::memcmp(block.m_pData, &block.m_Stamp, StampSpan(block)) == 0 &&
           std::memcmp(LastStamp(block), &block.m_Stamp, StampSpan(block)) == 0;
}

void Work(MemAllocDl283& heap, U32 threadIndex, std::atomic<U32>& damaged)
{
    std::mt19937 random(1000 + threadIndex);
    std::vector<Block> slots(SLOTS_PER_THREAD);
    for (U32 operation = 0; operation < OPERATIONS_PER_THREAD; ++operation)
    {
        Block& block = slots[random() % SLOTS_PER_THREAD];
        if (block.m_pData)
        {
            if (!HasStamp(block))
                damaged.fetch_add(1);
            VIMBLE_FREE(block.m_pData);
            block.m_pData = nullptr;
            continue;
        }
        const U32 size = PickSize(random);
        block.m_pData =
            static_cast<U8*>(Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_ALLOC, size, PickAlignment(random), &heap,
                                                     nullptr, "Test::Stress", nullptr, __LINE__, __FILE__));
        if (!block.m_pData)
        {
            damaged.fetch_add(1);
            continue;
        }
        block.m_Size = size;
        block.m_Stamp = (U64{threadIndex} << 32) | operation;
        Stamp(block);
    }
    for (const Block& block : slots)
    {
        if (block.m_pData)
        {
            if (!HasStamp(block))
                damaged.fetch_add(1);
            VIMBLE_FREE(block.m_pData);
        }
    }
}
} // namespace

TEST(MemAllocDl283StressTest, SixteenThreadsLeaveTheHeapAsTheyFoundIt)
{
    VimbleTest::MemorySystemScope memory;
    MemAllocDl283 heap;
    VIMBLE_FREE(VIMBLE_ALLOC(&heap, 100, "Test::Baseline"));
    const DlMallocInfo baseline = heap.GetInfo();
    ASSERT_EQ(baseline.m_SegmentCount, 1u);

    std::atomic<U32> damaged{0};
    std::vector<std::thread> threads;
    for (U32 index = 0; index < THREAD_COUNT; ++index)
        threads.emplace_back(Work, std::ref(heap), index, std::ref(damaged));
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(damaged.load(), 0u);
    EXPECT_TRUE(heap.CheckIntegrity());
    EXPECT_GT(heap.GetInfo().m_MaxFootprint, baseline.m_Footprint);
    heap.Trim();
    const DlMallocInfo after = heap.GetInfo();
    EXPECT_EQ(after.m_InUseCount, 0u);
    EXPECT_EQ(after.m_MappedCount, 0u);
    EXPECT_EQ(after.m_SegmentCount, 1u);
    EXPECT_EQ(after.m_Footprint, baseline.m_Footprint);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline.m_Footprint);
}
