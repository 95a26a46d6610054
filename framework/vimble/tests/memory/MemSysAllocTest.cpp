#include "vimble/memory/MemSysAlloc.h"

#include "vimble/memory/MemAlloc.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

using Vimble::MemSysAlloc;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

TEST(MemSysAllocTest, DescribesItself)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(false);
    EXPECT_STREQ(heap.GetName(), "System Allocator");
    EXPECT_STREQ(heap.GetVersion(), "3.18.01");
    EXPECT_EQ(heap.GetAlignment(), 8u);
    EXPECT_EQ(heap.GetOverheadMin(), 0u);
    EXPECT_EQ(heap.GetOverheadMax(), 0u);
    EXPECT_EQ(heap.GetId(), 0u);
    EXPECT_EQ(memory.Marker().GetDefaultAllocatorId(), Vimble::MemInterface::VOID_ALLOC_ID);
}

TEST(MemSysAllocTest, MadeDefaultItOwnsUnmarkedPages)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(true);
    void* const block = heap.Alloc(40);
    EXPECT_EQ(memory.Marker().GetAllocator(block), &heap);
    heap.Free(block);
}

TEST(MemSysAllocTest, OnlyOneInstanceAtATime)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc first(false);
    {
        RecordingAssertHandler recorder;
        MemSysAlloc second(false);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "s_onlyInstance == 0");
    }
    // The refused one's end leaves the first as the instance.
    RecordingAssertHandler recorder;
    {
        MemSysAlloc third(false);
    }
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(MemSysAllocTest, ResizingKeepsTheBytesAndTheAlignment)
{
    struct Case
    {
        U32 oldSize;
        U32 newSize;
        U32 alignment; // 0: Realloc
    };
    const Case cases[] = {{16, 64, 0}, {64, 16, 0}, {100, 5000, 256}, {5000, 100, 64}, {32, 32, 4096}};
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(false);
    for (const Case& c : cases)
    {
        U8* const block =
            static_cast<U8*>(c.alignment ? heap.AllocAligned(c.oldSize, c.alignment) : heap.Alloc(c.oldSize));
        ASSERT_NE(block, nullptr);
        std::iota(block, block + c.oldSize, U8{1});
        U8* const resized = static_cast<U8*>(c.alignment ? heap.ReallocAligned(block, c.newSize, c.alignment)
                                                         : heap.Realloc(block, c.newSize));
        ASSERT_NE(resized, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(resized) % (c.alignment ? c.alignment : 8), 0u);
        EXPECT_EQ(heap.GetSize(resized, nullptr), c.newSize);
        std::vector<U8> expected(std::min(c.oldSize, c.newSize));
        std::iota(expected.begin(), expected.end(), U8{1});
        EXPECT_EQ(std::memcmp(resized, expected.data(), expected.size()), 0) << c.oldSize << "->" << c.newSize;
        heap.Free(resized);
    }
}

TEST(MemSysAllocTest, EdgesOfTheOperations)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(false);
    EXPECT_EQ(heap.Alloc(0), nullptr);
    EXPECT_EQ(heap.AllocAligned(0, 64), nullptr);
    heap.Free(nullptr);

    void* const fresh = heap.Realloc(nullptr, 24);
    ASSERT_NE(fresh, nullptr);
    U32 overhead = 99;
    EXPECT_EQ(heap.GetSize(fresh, &overhead), 24u);
    EXPECT_EQ(overhead, 0u);
    EXPECT_EQ(heap.Realloc(fresh, 0), nullptr);
    EXPECT_EQ(heap.GetSize(fresh, nullptr), 0u);
}

TEST(MemSysAllocTest, PointerItNeverGaveIsReportedAndLeftAlone)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(false);
    void* const kept = heap.Alloc(8);
    int foreign = 0;
    RecordingAssertHandler recorder;
    heap.Free(&foreign);
    EXPECT_EQ(heap.Realloc(&foreign, 64), nullptr);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(heap.GetSize(kept, nullptr), 8u);
    // Blocks still held when the allocator goes are given back with it.
}

TEST(MemSysAllocTest, SecondFreeOfABlockIsReportedAndChangesNothing)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemSysAlloc heap(true);
    void* const kept = VIMBLE_ALLOC(&heap, 24, "kept");
    void* const freed = VIMBLE_ALLOC(&heap, 40, "freed");
    VIMBLE_FREE(freed);
    RecordingAssertHandler recorder;
    VIMBLE_FREE(freed);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].message, "MemSysAlloc: the pointer is not a block of this allocator");
    EXPECT_EQ(heap.GetSize(kept, nullptr), 24u);
    VIMBLE_FREE(kept);
}
