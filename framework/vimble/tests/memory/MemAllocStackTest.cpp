#include "vimble/memory/MemAllocStack.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageMarker.h"

#include "support/LimitedPageInterface.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

using Vimble::MemAllocStack;
using Vimble::U32;
using Vimble::U8;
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
constexpr U32 ONE_MB = 0x100000;

bool AllBytesAre(const U8* first, const U8* last, U8 value)
{
    return std::all_of(first, last, [value](U8 byte) { return byte == value; });
}

U8* Bytes(void* pointer)
{
    return static_cast<U8*>(pointer);
}
} // namespace

TEST(MemAllocStackTest, DescribesItself)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    EXPECT_STREQ(stack.GetName(), "Vimble Stack Allocator");
    EXPECT_STREQ(stack.GetVersion(), "3.18.01");
    EXPECT_EQ(stack.GetAlignment(), 8u);
    EXPECT_EQ(stack.GetMaxAllocationSize(), ONE_MB);
    U32 overhead = 99;
    EXPECT_EQ(stack.GetSize(stack.GetMemoryBlock(), &overhead), 0u);
    EXPECT_EQ(overhead, 0u);
    EXPECT_EQ(stack.GetOverheadMin(), 0u);
    EXPECT_EQ(stack.GetOverheadMax(), 0u);
}

TEST(MemAllocStackTest, TakesItsWholeBlockFilledWith0xFD)
{
    struct Case
    {
        U32 maximumSize;
        U32 expectedBlockSize;
    };
    const Case cases[] = {{1, PAGE}, {PAGE, PAGE}, {PAGE + 1, 2 * PAGE}, {ONE_MB, ONE_MB}, {3 * ONE_MB, 3 * ONE_MB}};
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        MemAllocStack stack(c.maximumSize, 8, memory.SysPage());
        EXPECT_EQ(stack.GetBlockSize(), c.expectedBlockSize);
        EXPECT_EQ(stack.GetSystemMemoryAllocated(), c.expectedBlockSize);
        ASSERT_NE(stack.GetMemoryBlock(), nullptr);
        EXPECT_EQ(stack.GetMemoryBlockEnd(), stack.GetMemoryBlock() + c.expectedBlockSize);
        EXPECT_EQ(stack.GetIndex(), stack.GetMemoryBlock());
        EXPECT_EQ(stack.GetHighWaterMark(), stack.GetMemoryBlock());
        EXPECT_EQ(stack.GetUsedBytes(), 0u);
        EXPECT_TRUE(AllBytesAre(stack.GetMemoryBlock(), stack.GetMemoryBlockEnd(), 0xFD));
        EXPECT_EQ(memory.Marker().GetAllocator(stack.GetMemoryBlockEnd() - 1), &stack);
    }
}

TEST(MemAllocStackTest, EachAllocationMovesTheIndexBySizeRoundedToTheAlignment)
{
    struct Case
    {
        U32 alignment;
        U32 size;
        U32 expectedStep;
    };
    const Case cases[] = {{8, 5, 8}, {8, 8, 8}, {8, 9, 16}, {1, 5, 5}, {4, 1, 4}, {16, 17, 32}, {4096, 1, 4096}};
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        MemAllocStack stack(ONE_MB, c.alignment, memory.SysPage());
        U8* const first = Bytes(stack.Alloc(c.size));
        EXPECT_EQ(first, stack.GetMemoryBlock());
        EXPECT_EQ(Bytes(stack.GetIndex()), first + c.expectedStep) << c.alignment << "/" << c.size;
        U8* const second = Bytes(stack.Alloc(c.size));
        EXPECT_EQ(second, first + c.expectedStep);
        EXPECT_EQ(stack.GetUsedBytes(), 2 * c.expectedStep);
        EXPECT_EQ(stack.GetMaxAllocationSize(), ONE_MB - 2 * c.expectedStep);
    }
}

TEST(MemAllocStackTest, AlignedAllocationsStartAtTheIndexRoundedUp)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    U8* const block = stack.GetMemoryBlock();
    EXPECT_EQ(Bytes(stack.Alloc(8)), block);
    EXPECT_EQ(Bytes(stack.AllocAligned(1, 64)), block + 64);
    EXPECT_EQ(Bytes(stack.GetIndex()), block + 72);
    EXPECT_EQ(Bytes(stack.AllocAligned(3, 4)), block + 72); // below the allocator's own alignment
    EXPECT_EQ(Bytes(stack.GetIndex()), block + 80);
    EXPECT_EQ(Bytes(stack.AllocAligned(16, 4096)), block + 4096);
    EXPECT_EQ(stack.AllocAligned(0, 64), nullptr);
}

TEST(MemAllocStackTest, ARequestThatWouldPassTheTopAnswersNullAndLeavesTheIndex)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    EXPECT_NE(stack.Alloc(ONE_MB - 16), nullptr);
    void* const index = stack.GetIndex();
    struct Case
    {
        U32 size;
        U32 alignment; // 0: Alloc
    };
    const Case cases[] = {{17, 0}, {0xFFFFFFFFu, 0}, {0xFFFFFFF9u, 0}, {8, 32}, {1, 0x80000000u}, {16, 16}};
    for (const Case& c : cases)
    {
        void* const result = c.alignment ? stack.AllocAligned(c.size, c.alignment) : stack.Alloc(c.size);
        if (c.size == 16)
        {
            EXPECT_NE(result, nullptr); // exactly the room left, from an aligned index
            continue;
        }
        EXPECT_EQ(result, nullptr) << c.size << "/" << c.alignment;
        EXPECT_EQ(stack.GetIndex(), index);
    }
    EXPECT_EQ(stack.GetIndex(), stack.GetMemoryBlockEnd());
    EXPECT_EQ(stack.Alloc(1), nullptr);
}

TEST(MemAllocStackTest, FreeingToAMarkerRefillsTheReleasedBytes)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    void* const outer = stack.GetMarker();
    U8* const a = Bytes(stack.Alloc(100));
    std::memset(a, 0x11, 100);
    void* const inner = stack.GetMarker();
    EXPECT_EQ(inner, a + 104);
    U8* const b = Bytes(stack.Alloc(50));
    std::memset(b, 0x22, 50);
    void* const highest = stack.GetIndex();

    // The nested marker first: a stays, b is refilled.
    stack.FreeToMarker(inner);
    EXPECT_EQ(stack.GetIndex(), inner);
    EXPECT_TRUE(AllBytesAre(a, a + 100, 0x11));
    EXPECT_TRUE(AllBytesAre(b, b + 56, 0xFD));
    // Then the outer one.
    stack.FreeToMarker(outer);
    EXPECT_EQ(stack.GetIndex(), stack.GetMemoryBlock());
    EXPECT_TRUE(AllBytesAre(a, a + 104, 0xFD));
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
    // The high-water mark remembers the deepest use.
    EXPECT_EQ(stack.GetHighWaterMark(), highest);
    EXPECT_EQ(Bytes(stack.Alloc(8)), a);
}

TEST(MemAllocStackTest, FreeingToAnOlderMarkerReleasesTheNewerOnesToo)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    void* const older = stack.GetMarker();
    stack.Alloc(64);
    void* const newer = stack.GetMarker();
    U8* const inner = Bytes(stack.Alloc(64));
    std::memset(inner, 0x33, 64);

    stack.FreeToMarker(older);
    EXPECT_EQ(stack.GetIndex(), older);
    EXPECT_TRUE(AllBytesAre(stack.GetMemoryBlock(), stack.GetMemoryBlock() + 128, 0xFD));

    // The newer marker now lies above the index: reported, nothing changes.
    RecordingAssertHandler recorder;
    stack.FreeToMarker(newer);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pMarker <= m_pIndex");
    EXPECT_EQ(stack.GetIndex(), older);
}

TEST(MemAllocStackTest, MarkersOutsideTheBlockAreReported)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    stack.Alloc(64);
    int onTheStack = 0;
    void* const markers[] = {&onTheStack, stack.GetMemoryBlock() - 1, stack.GetMemoryBlockEnd() + 1, nullptr};
    for (void* marker : markers)
    {
        RecordingAssertHandler recorder;
        stack.FreeToMarker(marker);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "(pMarker >= m_pMemoryBlock) && (pMarker <= m_pTop)");
        EXPECT_EQ(stack.GetUsedBytes(), 64u);
    }
}

TEST(MemAllocStackTest, ReallocAlwaysReturnsANewBlockAboveTheOldOne)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    U8* const old = Bytes(stack.Alloc(16));
    for (U32 index = 0; index < 16; ++index)
        old[index] = static_cast<U8>(index + 1);

    struct Case
    {
        U32 size;
        U32 alignment; // 0: Realloc
        U32 expectedCopied;
    };
    // Bytes up to the size, and never more than lie between the two blocks.
    const Case cases[] = {{8, 0, 8}, {64, 0, 16}, {4, 64, 4}, {100, 64, 64}};
    for (const Case& c : cases)
    {
        stack.FreeToMarker(old + 16);
        U8* const resized =
            Bytes(c.alignment ? stack.ReallocAligned(old, c.size, c.alignment) : stack.Realloc(old, c.size));
        ASSERT_NE(resized, nullptr);
        EXPECT_GT(resized, old);
        EXPECT_EQ(std::memcmp(resized, old, c.expectedCopied), 0) << c.size;
        if (c.expectedCopied < c.size)
        {
            EXPECT_NE(resized[c.expectedCopied], old[c.expectedCopied]);
        }
    }
    EXPECT_NE(stack.Realloc(nullptr, 8), nullptr);
    EXPECT_EQ(stack.Realloc(old, 0), nullptr);
}

TEST(MemAllocStackTest, PointersItDoesNotHoldAreReported)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    U8* const live = Bytes(stack.Alloc(32));
    int onTheStack = 0;
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(stack.Realloc(&onTheStack, 8), nullptr);
        EXPECT_EQ(stack.Realloc(live + 32, 8), nullptr); // above the index
        stack.Free(&onTheStack);
        ASSERT_EQ(recorder.Count(), 3u);
        EXPECT_EQ(recorder.Records()[0].condition, "(pData >= m_pMemoryBlock) && (pData < m_pIndex)");
        EXPECT_EQ(recorder.Records()[2].condition, "(pData >= m_pMemoryBlock) && (pData < m_pTop)");
    }
    // Its own blocks free silently and stay until a marker releases them.
    stack.Free(live);
    EXPECT_EQ(stack.GetUsedBytes(), 32u);
    EXPECT_EQ(stack.GetIndex(), live + 32);
}

TEST(MemAllocStackTest, TheMemoryCallsReachItThroughTheHooksAndThePageMarker)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    Vimble::MemoryHook& hook = *Vimble::MemHook::GetHook();
    void* const marker = hook.GetMarker(stack, __LINE__, __FILE__);
    U8* const block = Bytes(Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_ALLOC, 40, 32, &stack, nullptr, "Frame",
                                                    nullptr, __LINE__, __FILE__));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 32, 0u);
    EXPECT_EQ(memory.Marker().GetAllocator(block), &stack);
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);
    EXPECT_EQ(stack.GetUsedBytes(), 40u);
    hook.FreeToMarker(marker, stack, __LINE__, __FILE__);
    EXPECT_EQ(stack.GetIndex(), stack.GetMemoryBlock());
}

TEST(MemAllocStackTest, AStackWithoutItsBlockServesNothing)
{
    MemorySystemScope memory;
    struct Case
    {
        U32 maximumSize;
        U32 alignment;
        U32 largestRequest;
        const char* condition;
    };
    const Case cases[] = {
        {ONE_MB, 8, 0, "m_pMemoryBlock"},
        {0, 8, ONE_MB, "MaximumSize > 0"},
        {0xFFFFF001u, 8, 0xFFFFFFFFu, "m_BlockSize <= MAX_PAGE_ALIGNED_SIZE"},
    };
    for (const Case& c : cases)
    {
        VimbleTest::LimitedPageInterface pages(c.largestRequest);
        RecordingAssertHandler recorder;
        MemAllocStack stack(c.maximumSize, c.alignment, pages);
        ASSERT_EQ(recorder.Count(), 1u) << c.condition;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(stack.GetMemoryBlock(), nullptr);
        EXPECT_EQ(stack.Alloc(8), nullptr);
        EXPECT_EQ(stack.GetMaxAllocationSize(), 0u);
        EXPECT_EQ(stack.GetMarker(), nullptr);
        stack.FreeToMarker(nullptr);
        EXPECT_EQ(recorder.Count(), 1u);
    }
}

TEST(MemAllocStackTest, AnAlignmentThatIsNoPowerOfTwoIsReported)
{
    MemorySystemScope memory;
    RecordingAssertHandler recorder;
    MemAllocStack stack(ONE_MB, 12, memory.SysPage());
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "IsPowerOf2(Alignment)");
    EXPECT_EQ(stack.GetAlignment(), 8u);
    EXPECT_EQ(stack.AllocAligned(8, 24), nullptr);
}

TEST(MemAllocStackTest, DestructionGivesTheBlockBack)
{
    MemorySystemScope memory;
    const U32 before = AllocatorPages(memory.Marker());
    U8* block = nullptr;
    {
        MemAllocStack stack(3 * ONE_MB, 8, memory.SysPage());
        block = stack.GetMemoryBlock();
        EXPECT_EQ(AllocatorPages(memory.Marker()), before + 3 * ONE_MB);
    }
    EXPECT_EQ(AllocatorPages(memory.Marker()), before);
    EXPECT_EQ(memory.Marker().GetAllocatorId(block), memory.Default()->GetId());
}

TEST(MemAllocStackTest, ThreadsGetDisjointBlocks)
{
    MemorySystemScope memory;
    MemAllocStack stack(ONE_MB, 8, memory.SysPage());
    constexpr U32 THREADS = 4;
    constexpr U32 BLOCKS = 1000;
    std::vector<std::vector<U8*>> blocks(THREADS);
    std::vector<std::thread> threads;
    for (U32 thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&stack, &blocks, thread]
            {
                for (U32 index = 0; index < BLOCKS; ++index)
                {
                    U8* const block = Bytes(stack.Alloc(24));
                    std::memset(block, static_cast<int>(thread), 24);
                    blocks[thread].push_back(block);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(stack.GetUsedBytes(), THREADS * BLOCKS * 24);
    for (U32 thread = 0; thread < THREADS; ++thread)
    {
        for (U8* block : blocks[thread])
            EXPECT_TRUE(AllBytesAre(block, block + 24, static_cast<U8>(thread)));
    }
}
