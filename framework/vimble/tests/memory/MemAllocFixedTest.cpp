#include "vimble/memory/MemAllocFixed.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemPageMarker.h"

#include "support/LimitedPageInterface.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using Vimble::MemAllocFixed;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::LimitedPageInterface;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = Vimble::VIMBLE_HW_MEM_PAGE_SIZE;

// Bytes of the pages that registered allocators hold (the marker's id pages left out).
U32 AllocatorPages(const Vimble::MemPageMarker& marker)
{
    return marker.GetTotalSystemMemory() - marker.GetIdPageCount() * PAGE;
}

// The run of pages that holds pointer, as the page marker knows it.
struct PageRun
{
    const U8* start = nullptr;
    const U8* end = nullptr;
};

PageRun RunOf(const void* pointer)
{
    PageRun run;
    EXPECT_TRUE(Vimble::MemPageMarker::GetInstance()->GetRunBounds(pointer, run.start, run.end));
    return run;
}
} // namespace

TEST(MemAllocFixedTest, DescribesItself)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(20, 4, memory.SysPage());
    EXPECT_STREQ(fixed.GetName(), "Vimble Fixed-Size Allocator");
    EXPECT_STREQ(fixed.GetVersion(), "1.00");
    EXPECT_EQ(fixed.GetAlignment(), 4u);
    EXPECT_EQ(fixed.GetMaxAllocationSize(), 20u);
    U32 overhead = 99;
    EXPECT_EQ(fixed.GetSize(nullptr, &overhead), 20u);
    EXPECT_EQ(overhead, 0u);
    EXPECT_EQ(fixed.GetOverheadMin(), 0u);
    EXPECT_EQ(fixed.GetOverheadMax(), 0u);
    EXPECT_NE(fixed.GetId(), Vimble::MemInterface::VOID_ALLOC_ID);
}

TEST(MemAllocFixedTest, BlockSizesAndChunkSizes)
{
    struct Case
    {
        U32 blockSize;
        U32 alignment;
        U32 pageIncrement; // 0: the default form
        U32 expectedBlockSize;
        U32 expectedChunk;
    };
    const Case cases[] = {
        {20, 4, 0, 20, 8 * PAGE},     {13, 8, 0, 16, 8 * PAGE},      {24, 4, 0, 24, 8 * PAGE},
        {4096, 8, 0, 4096, 8 * PAGE}, {5000, 8, 0, 5000, 16 * PAGE}, {8192, 16, 0, 8192, 24 * PAGE},
        {12, 4, 4, 12, 4 * PAGE},     {5000, 8, 4, 5000, 8 * PAGE},  {100, 64, 1, 128, PAGE},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        MemAllocFixed fixed = c.pageIncrement
                                  ? MemAllocFixed(c.blockSize, c.alignment, c.pageIncrement, memory.SysPage())
                                  : MemAllocFixed(c.blockSize, c.alignment, memory.SysPage());
        EXPECT_EQ(fixed.GetBlockSize(), c.expectedBlockSize) << c.blockSize;
        EXPECT_EQ(fixed.GetPageSizeIncrement(), c.expectedChunk) << c.blockSize;
        // Pages come on the first request, one chunk at a time.
        EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 0u);
        void* const block = fixed.Alloc(1);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(fixed.GetSystemMemoryAllocated(), c.expectedChunk) << c.blockSize;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
        fixed.Free(block);
    }
}

TEST(MemAllocFixedTest, CutsBlocksFromTheFrontAndReusesTheLastFreedFirst)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(20, 4, memory.SysPage());
    U8* const first = static_cast<U8*>(fixed.Alloc(20));
    U8* const second = static_cast<U8*>(fixed.Alloc(7));
    U8* const third = static_cast<U8*>(fixed.Alloc(20));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RunOf(first).start, first);
    EXPECT_EQ(second, first + 20);
    EXPECT_EQ(third, first + 40);

    fixed.Free(second);
    fixed.Free(third);
    EXPECT_EQ(fixed.Alloc(20), third);
    EXPECT_EQ(fixed.Alloc(20), second);
    EXPECT_EQ(fixed.Alloc(20), first + 60);
}

TEST(MemAllocFixedTest, AChunkOf32768BytesHolds1638BlocksOf20Bytes)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(20, 4, memory.SysPage());
    std::vector<U8*> blocks;
    for (U32 index = 0; index < 1638; ++index)
        blocks.push_back(static_cast<U8*>(fixed.Alloc(20)));
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 32768u);
    const PageRun run = RunOf(blocks.front());
    EXPECT_EQ(run.end - run.start, 32768);
    EXPECT_LE(blocks.back() + 20, run.end);

    // The 8 bytes left over are dropped: the next block opens a new chunk.
    U8* const next = static_cast<U8*>(fixed.Alloc(20));
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 65536u);
    EXPECT_EQ(RunOf(next).start, next);
}

TEST(MemAllocFixedTest, WhenThePageLayerRunsShortChunksShrinkToTheLeastThatHoldsABlock)
{
    struct Case
    {
        U32 blockSize;
        U32 largestRequest; // what the page layer still grants
        U32 expectedChunk;
    };
    // Blocks larger than a page never drop to a one-page chunk they would overrun.
    const Case cases[] = {{20, PAGE, PAGE}, {5000, 2 * PAGE, 2 * PAGE}, {8192, 2 * PAGE, 2 * PAGE}};
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        LimitedPageInterface pages(c.largestRequest);
        MemAllocFixed fixed(c.blockSize, 8, pages);
        const U32 firstChunk = fixed.GetPageSizeIncrement();
        std::vector<U8*> blocks;
        for (U32 index = 0; index < 5; ++index)
        {
            blocks.push_back(static_cast<U8*>(fixed.Alloc(c.blockSize)));
            ASSERT_NE(blocks.back(), nullptr) << c.blockSize;
            const PageRun run = RunOf(blocks.back());
            EXPECT_LE(blocks.back() + c.blockSize, run.end) << c.blockSize;
            EXPECT_EQ(run.end - run.start, static_cast<std::ptrdiff_t>(c.expectedChunk)) << c.blockSize;
        }
        EXPECT_EQ(fixed.GetPageSizeIncrement(), c.expectedChunk) << c.blockSize;
        // One refused request at the first chunk size, then the small chunks for good.
        ASSERT_GE(pages.Requests().size(), 2u);
        EXPECT_EQ(pages.Requests()[0], firstChunk);
        EXPECT_EQ(std::count(pages.Requests().begin(), pages.Requests().end(), firstChunk), 1);
        for (U8* block : blocks)
            fixed.Free(block);
    }
}

TEST(MemAllocFixedTest, RefusedPagesAnswerNullWithoutReport)
{
    MemorySystemScope memory;
    LimitedPageInterface pages(0);
    MemAllocFixed fixed(20, 4, pages);
    EXPECT_EQ(fixed.Alloc(20), nullptr);
    // The first chunk size, then one page.
    EXPECT_EQ(pages.Requests(), (std::vector<U32>{8 * PAGE, PAGE}));
}

TEST(MemAllocFixedTest, EdgesOfTheRequests)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(24, 8, memory.SysPage());
    EXPECT_EQ(fixed.Alloc(0), nullptr);
    EXPECT_EQ(fixed.AllocAligned(0, 8), nullptr);
    EXPECT_EQ(fixed.AllocAligned(8, 16), nullptr); // above the allocator's alignment
    void* const aligned = fixed.AllocAligned(24, 8);
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 8, 0u);
    fixed.Free(nullptr);

    RecordingAssertHandler recorder;
    EXPECT_EQ(fixed.Alloc(25), nullptr);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "Size <= m_BlockSize");
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 8 * PAGE); // only the aligned block's chunk
}

TEST(MemAllocFixedTest, ReallocKeepsTheBlock)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(32, 8, memory.SysPage());
    void* const block = fixed.Realloc(nullptr, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(fixed.Realloc(block, 32), block);
    EXPECT_EQ(fixed.ReallocAligned(block, 16, 8), block);
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(fixed.Realloc(block, 33), nullptr);
        EXPECT_TRUE(recorder.Saw("Size <= m_BlockSize"));
    }
    EXPECT_EQ(fixed.Realloc(block, 0), nullptr);
    // The block went back to the free list.
    EXPECT_EQ(fixed.ReallocAligned(nullptr, 8, 8), block);
}

TEST(MemAllocFixedTest, FreesOfPointersNeverHandedOutAreReportedAndLeftAlone)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(20, 4, memory.SysPage());
    MemAllocFixed other(20, 4, memory.SysPage());
    U8* const first = static_cast<U8*>(fixed.Alloc(20));
    U8* const second = static_cast<U8*>(fixed.Alloc(20));
    void* const foreign = other.Alloc(20);
    int onTheStack = 0;

    const void* const pointers[] = {&onTheStack, foreign, first + 4, second + 20 /* never cut */,
                                    first + 20 * 1638 /* past the last block of the chunk */};
    for (const void* pointer : pointers)
    {
        RecordingAssertHandler recorder;
        fixed.Free(const_cast<void*>(pointer));
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "IsCutBlock(pointer)");
    }
    // Nothing went onto the free list.
    EXPECT_EQ(fixed.Alloc(20), second + 20);
    other.Free(foreign);
}

TEST(MemAllocFixedTest, ADoubleFreeIsReportedAndLeftAlone)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(20, 4, memory.SysPage());
    void* const first = fixed.Alloc(20);
    void* const second = fixed.Alloc(20);
    fixed.Free(first);
    fixed.Free(second);
    {
        RecordingAssertHandler recorder;
        fixed.Free(first);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "!IsOnFreeList(pointer)");
    }
    // Each block comes back once.
    EXPECT_EQ(fixed.Alloc(20), second);
    EXPECT_EQ(fixed.Alloc(20), first);
    EXPECT_NE(fixed.Alloc(20), first);
}

TEST(MemAllocFixedTest, ALiveBlockThatHoldsAFreeBlocksLinkIsStillFreed)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(16, 8, memory.SysPage());
    U8* const freed = static_cast<U8*>(fixed.Alloc(16));
    U8* const live = static_cast<U8*>(fixed.Alloc(16));
    U8* const other = static_cast<U8*>(fixed.Alloc(16));
    fixed.Free(other);
    fixed.Free(freed); // its first bytes now link to other
    std::memcpy(live, freed, 16);

    fixed.Free(live);
    EXPECT_EQ(fixed.Alloc(16), live);
    EXPECT_EQ(fixed.Alloc(16), freed);
    EXPECT_EQ(fixed.Alloc(16), other);
}

TEST(MemAllocFixedTest, MemFreeFindsTheAllocatorThroughThePageMarker)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(24, 4, memory.SysPage());
    void* const block = Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_ALLOC, 24, 4, &fixed, nullptr, "Test", nullptr,
                                                __LINE__, __FILE__);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memory.Marker().GetAllocator(block), &fixed);
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);
    EXPECT_EQ(fixed.Alloc(24), block);
}

TEST(MemAllocFixedTest, DestructionGivesEveryChunkBack)
{
    MemorySystemScope memory;
    const U32 before = AllocatorPages(memory.Marker());
    std::vector<void*> blocks;
    {
        MemAllocFixed fixed(1000, 8, memory.SysPage());
        for (U32 index = 0; index < 100; ++index)
            blocks.push_back(fixed.Alloc(1000));
        EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 4 * 8 * PAGE);
    }
    EXPECT_EQ(AllocatorPages(memory.Marker()), before);
    EXPECT_EQ(memory.Marker().GetAllocatorId(blocks.front()), memory.Default()->GetId());
}

TEST(MemAllocFixedTest, SizesNeverWrap)
{
    MemorySystemScope memory;
    {
        // A block too large for any run of pages: reported once, then every request is refused.
        RecordingAssertHandler recorder;
        MemAllocFixed huge(0xFFFFFFF0u, 16, memory.SysPage());
        EXPECT_TRUE(recorder.Saw("m_BlockSize <= MAX_PAGE_ALIGNED_SIZE"));
        EXPECT_EQ(huge.GetMaxAllocationSize(), 0u);
        EXPECT_EQ(huge.Alloc(64), nullptr);
        EXPECT_EQ(huge.GetSystemMemoryAllocated(), 0u);
    }
    // The largest block that fits, with the chunk capped at the largest 32-bit run.
    MemAllocFixed large(0xFFFFF000u, 8, memory.SysPage());
    EXPECT_EQ(large.GetBlockSize(), 0xFFFFF000u);
    EXPECT_EQ(large.GetPageSizeIncrement(), 0xFFFFF000u);
    MemAllocFixed manyPages(64, 8, 0xFFFFFFFFu, memory.SysPage());
    EXPECT_EQ(manyPages.GetPageSizeIncrement(), 0xFFFFF000u);
}

TEST(MemAllocFixedTest, ConstructionChecks)
{
    struct Case
    {
        U32 blockSize;
        U32 alignment;
        const char* condition;
        U32 expectedBlockSize;
        U32 expectedAlignment;
    };
    // Each check goes on with a safe value.
    const Case cases[] = {
        {4, 4, "BlockSize >= sizeof(Address)", 8, 4},
        {20, 12, "IsPowerOf2(Alignment)", 24, 8},
        {20, 8192, "Alignment <= VIMBLE_HW_MEM_PAGE_SIZE", 4096, 4096},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        MemAllocFixed fixed(c.blockSize, c.alignment, memory.SysPage());
        ASSERT_EQ(recorder.Count(), 1u) << c.condition;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(fixed.GetBlockSize(), c.expectedBlockSize);
        EXPECT_EQ(fixed.GetAlignment(), c.expectedAlignment);
    }
    RecordingAssertHandler recorder;
    MemAllocFixed noIncrement(20, 4, 0, memory.SysPage());
    EXPECT_TRUE(recorder.Saw("PageIncrement >= 1"));
    EXPECT_EQ(noIncrement.GetPageSizeIncrement(), PAGE);
}

TEST(MemAllocFixedTest, ThreadsShareTheAllocator)
{
    MemorySystemScope memory;
    MemAllocFixed fixed(32, 8, memory.SysPage());
    constexpr U32 THREADS = 4;
    constexpr U32 BLOCKS = 2000;
    std::vector<std::vector<void*>> kept(THREADS);
    std::vector<std::thread> threads;
    for (U32 thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&fixed, &kept, thread]
            {
                for (U32 round = 0; round < 3; ++round)
                {
                    std::vector<void*> blocks;
                    for (U32 index = 0; index < BLOCKS; ++index)
                    {
                        blocks.push_back(fixed.Alloc(32));
                        std::memset(blocks.back(), static_cast<int>(thread), 32);
                    }
                    for (U32 index = 0; index < BLOCKS; index += 2)
                        fixed.Free(blocks[index]);
                    for (U32 index = 1; index < BLOCKS; index += 2)
                        kept[thread].push_back(blocks[index]);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<void*> distinct;
    for (U32 thread = 0; thread < THREADS; ++thread)
    {
        for (void* block : kept[thread])
        {
            EXPECT_TRUE(distinct.insert(block).second);
            EXPECT_EQ(static_cast<U8*>(block)[31], thread);
        }
    }
}
