#include "vimble/memory/MemAllocSmall.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemPageMarker.h"

#include "support/LimitedPageInterface.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using Vimble::MemAllocSmall;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = Vimble::VIMBLE_HW_MEM_PAGE_SIZE;

std::vector<U32> ClassSizes(const MemAllocSmall& small)
{
    std::vector<U32> sizes;
    for (U32 index = 0; index < small.GetClassCount(); ++index)
        sizes.push_back(small.GetClassBlockSize(index));
    return sizes;
}

std::vector<U32> Multiples(U32 step, U32 last)
{
    std::vector<U32> sizes;
    for (U32 size = step; size <= last; size += step)
        sizes.push_back(size);
    return sizes;
}
} // namespace

TEST(MemAllocSmallTest, DescribesItself)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    EXPECT_STREQ(small.GetName(), "Vimble Small Allocator");
    EXPECT_STREQ(small.GetVersion(), "1.2");
    EXPECT_EQ(small.GetAlignment(), 8u);
    EXPECT_EQ(small.GetMaxAllocationSize(), 128u);
    EXPECT_EQ(small.GetOverheadMin(), 0u);
    EXPECT_EQ(small.GetOverheadMax(), 0u);
    EXPECT_EQ(&small.GetAllocator(), memory.Default());
}

TEST(MemAllocSmallTest, SizeClassesFromAMaximumAndAGranularity)
{
    struct Case
    {
        U32 maxSize;
        U32 granularity;
        std::vector<U32> expectedClasses;
    };
    const Case cases[] = {
        {128, 8, Multiples(8, 128)}, // the engine's small heap: 16 classes
        {64, 16, {16, 32, 48, 64}},
        {8, 8, {8}},
        {256, 32, Multiples(32, 256)},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        MemAllocSmall small(c.maxSize, c.granularity, memory.SysPage());
        EXPECT_EQ(ClassSizes(small), c.expectedClasses) << c.maxSize << "/" << c.granularity;
        EXPECT_EQ(small.GetMaxAllocationSize(), c.maxSize);
    }
    // A maximum off the granularity is reported and rounded up.
    RecordingAssertHandler recorder;
    MemAllocSmall small(100, 8, memory.SysPage());
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "blockSize == MaxSize");
    EXPECT_EQ(ClassSizes(small), Multiples(8, 104));
}

TEST(MemAllocSmallTest, EachRequestGoesToTheSmallestClassThatHoldsIt)
{
    struct Case
    {
        U32 size;
        U32 expectedBlockSize;
    };
    const Case cases[] = {{1, 8}, {8, 8}, {9, 16}, {13, 16}, {16, 16}, {17, 24}, {100, 104}, {127, 128}, {128, 128}};
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    for (const Case& c : cases)
    {
        void* const block = small.Alloc(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        U32 overhead = 99;
        EXPECT_EQ(small.GetSize(block, &overhead), c.expectedBlockSize) << c.size;
        EXPECT_EQ(overhead, 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
        // The free needs no size: the class comes from the block's page.
        small.Free(block);
        EXPECT_EQ(small.Realloc(nullptr, c.size), block) << c.size;
        small.Free(block);
    }
}

TEST(MemAllocSmallTest, AClassGivesBackEveryPageButItsLast)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    // 508 blocks of 8 bytes fill a page beside its header and size word.
    std::vector<void*> blocks;
    for (U32 index = 0; index < 3 * 508; ++index)
        blocks.push_back(small.Alloc(8));
    EXPECT_EQ(small.GetClassPageCount(0), 3u);
    EXPECT_EQ(small.GetSystemMemoryAllocated(), 3 * PAGE);
    for (void* block : blocks)
        small.Free(block);
    EXPECT_EQ(small.GetClassPageCount(0), 1u);
    EXPECT_EQ(small.GetSystemMemoryAllocated(), PAGE);
    // One block taken and freed over and over keeps that page.
    for (U32 round = 0; round < 3; ++round)
        small.Free(small.Alloc(8));
    EXPECT_EQ(small.GetClassPageCount(0), 1u);
}

TEST(MemAllocSmallTest, SizeClassesFromATable)
{
    MemorySystemScope memory;
    const U32 table[] = {64, 24, 8, 64, 8};
    MemAllocSmall small(table, 5, 8, memory.SysPage());
    EXPECT_EQ(ClassSizes(small), (std::vector<U32>{8, 24, 64}));
    EXPECT_EQ(small.GetMaxAllocationSize(), 64u);
    void* const block = small.Alloc(30);
    EXPECT_EQ(small.GetSize(block, nullptr), 64u);
    small.Free(block);

    struct Case
    {
        std::vector<U32> table;
        const char* condition;
        std::vector<U32> expectedClasses;
    };
    // Entries off the granularity serve their size rounded up; those no page holds are left out.
    const Case cases[] = {
        {{20, 8}, "(pTbl[i] % Granularity) == 0", {8, 24}},
        {{8, 5000}, "pTbl[i] > 0 && pTbl[i] <= largest block of a page", {8}},
        {{0, 16}, "pTbl[i] > 0 && pTbl[i] <= largest block of a page", {16}},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        MemAllocSmall fromTable(c.table.data(), static_cast<U32>(c.table.size()), 8, memory.SysPage());
        ASSERT_EQ(recorder.Count(), 1u) << c.condition;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(ClassSizes(fromTable), c.expectedClasses);
    }
    RecordingAssertHandler recorder;
    MemAllocSmall empty(table, 0, 8, memory.SysPage());
    EXPECT_TRUE(recorder.Saw("TblSize != 0"));
    EXPECT_EQ(empty.GetClassCount(), 0u);
}

TEST(MemAllocSmallTest, TakesItsTableAndClassesFromTheParent)
{
    MemorySystemScope memory;
    VimbleTest::RecordingMemoryHook hook;
    {
        MemAllocSmall small(32, 8, memory.SysPage());
        ASSERT_EQ(hook.Calls().size(), 2u + 4u);
        struct Expected
        {
            U32 kind;
            const char* tag;
            const char* objectType;
        };
        const Expected expected[] = {
            {Vimble::VIMBLE_MEMOP_NEW_ARRAY, "Vimble::MemAllocSmall::MaxSizePerAllocatorsArray", "U32"},
            {Vimble::VIMBLE_MEMOP_NEW_ARRAY, "Vimble::MemAllocSmall::AllocatorsArray", "MemAllocFixedWithFree*"},
            {Vimble::VIMBLE_MEMOP_NEW, "Vimble::FixedAllocator", "MemAllocFixedWithFree"},
        };
        for (U32 index = 0; index < hook.Calls().size(); ++index)
        {
            const VimbleTest::HookCall& call = hook.Calls()[index];
            const Expected& e = expected[std::min(index, 2u)];
            EXPECT_EQ(call.kind, e.kind);
            EXPECT_EQ(call.tag, e.tag);
            EXPECT_EQ(call.objectType, e.objectType);
            EXPECT_EQ(call.allocator, memory.Default());
            EXPECT_EQ(call.parent, &small);
        }
        // Its own blocks do not pass through the parent.
        small.Free(small.Alloc(20));
        EXPECT_EQ(hook.Calls().size(), 6u);
    }
    // Four classes and two arrays go back to the parent.
    ASSERT_EQ(hook.Calls().size(), 12u);
    for (U32 index = 6; index < 12; ++index)
    {
        EXPECT_EQ(hook.Calls()[index].slot, "Free");
        EXPECT_EQ(hook.Calls()[index].allocator, memory.Default());
    }
}

TEST(MemAllocSmallTest, AParentThatIsTheAllocatorItselfIsRefused)
{
    MemorySystemScope memory;
    RecordingAssertHandler recorder;
    alignas(MemAllocSmall) U8 storage[sizeof(MemAllocSmall)];
    MemAllocSmall* const self = reinterpret_cast<MemAllocSmall*>(storage);
    MemAllocSmall* const small = ::new (storage) MemAllocSmall(128, 8, memory.SysPage(), self);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "GetId() != GetAllocator().GetId()");
    EXPECT_EQ(small->GetClassCount(), 0u);
    EXPECT_EQ(small->Alloc(8), nullptr);
    small->~MemAllocSmall();
}

TEST(MemAllocSmallTest, RequestsItDoesNotServe)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    EXPECT_EQ(small.Alloc(0), nullptr);
    EXPECT_EQ(small.AllocAligned(16, 16), nullptr); // above the granularity
    void* const aligned = small.AllocAligned(16, 8);
    EXPECT_NE(aligned, nullptr);
    small.Free(aligned);
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(small.Alloc(129), nullptr);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "size <= m_maxSize");
    }
    VimbleTest::LimitedPageInterface noPages(0);
    MemAllocSmall starved(128, 8, noPages);
    EXPECT_EQ(starved.Alloc(8), nullptr);
}

TEST(MemAllocSmallTest, AMaximumNoPageHoldsIsBroughtDown)
{
    MemorySystemScope memory;
    RecordingAssertHandler recorder;
    MemAllocSmall small(8192, 8, memory.SysPage());
    EXPECT_TRUE(recorder.Saw("MaxSize <= MemAllocFixedWithFree::GetLargestBlockSize(Granularity, 4)"));
    // 4096 bytes less the 24-byte header and the reserved word, rounded down.
    EXPECT_EQ(small.GetMaxAllocationSize(), 4064u);
    EXPECT_EQ(small.GetClassCount(), 508u);
    void* const block = small.Alloc(4064);
    EXPECT_EQ(small.GetSize(block, nullptr), 4064u);
    small.Free(block);
}

TEST(MemAllocSmallTest, Realloc)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    U8* const block = static_cast<U8*>(small.Realloc(nullptr, 20));
    ASSERT_NE(block, nullptr);
    for (U32 index = 0; index < 24; ++index)
        block[index] = static_cast<U8>(index);

    // Sizes of the block's own class keep it.
    EXPECT_EQ(small.Realloc(block, 24), block);
    EXPECT_EQ(small.Realloc(block, 17), block);

    U8* const grown = static_cast<U8*>(small.Realloc(block, 100));
    ASSERT_NE(grown, block);
    EXPECT_EQ(small.GetSize(grown, nullptr), 104u);
    for (U32 index = 0; index < 24; ++index)
        EXPECT_EQ(grown[index], index);
    // The grown block is freed once copied.
    U8* const shrunk = static_cast<U8*>(small.ReallocAligned(grown, 10, 8));
    EXPECT_EQ(small.GetSize(shrunk, nullptr), 16u);
    for (U32 index = 0; index < 10; ++index)
        EXPECT_EQ(shrunk[index], index);
    {
        // Too large: the old block stays.
        RecordingAssertHandler recorder;
        EXPECT_EQ(small.Realloc(shrunk, 200), nullptr);
        EXPECT_TRUE(recorder.Saw("size <= m_maxSize"));
        EXPECT_EQ(small.GetSize(shrunk, nullptr), 16u);
    }
    EXPECT_EQ(small.Realloc(shrunk, 0), nullptr);
    EXPECT_EQ(small.Alloc(16), shrunk); // freed, and first in line again
}

TEST(MemAllocSmallTest, MemFreeFindsTheAllocatorThroughThePageMarker)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    void* const block =
        Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_NEW, 40, 8, &small, nullptr, "Test", "Record", __LINE__, __FILE__);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memory.Marker().GetAllocator(block), &small);
    EXPECT_EQ(small.GetSystemMemoryAllocated(), PAGE);
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_DELETE, block, __LINE__, __FILE__);
    EXPECT_EQ(small.Alloc(40), block);
}

TEST(MemAllocSmallTest, FreesOfPointersNeverHandedOutAndDoubleFreesAreReported)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    MemAllocSmall other(128, 8, memory.SysPage());
    U8* const block = static_cast<U8*>(small.Alloc(24));
    U8* const kept = static_cast<U8*>(small.Alloc(24));
    void* const foreign = other.Alloc(24);
    int onTheStack = 0;
    struct Case
    {
        void* pointer;
        const char* condition;
    };
    const Case cases[] = {
        {&onTheStack, "FindBlockClass(pointer, index)"},
        {foreign, "FindBlockClass(pointer, index)"},
        {block + 8, "FindCutBlock(pointer, offset)"},
        {kept + 24, "FindCutBlock(pointer, offset)"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        small.Free(c.pointer);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
    }
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);
    {
        RecordingAssertHandler recorder;
        Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "!IsOnFreeList(header, offset)");
    }
    EXPECT_EQ(small.Alloc(24), block);
    EXPECT_NE(small.Alloc(24), block);
    other.Free(foreign);
}

TEST(MemAllocSmallTest, ManyBlocksOfEveryClassNeverOverlap)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    std::mt19937 random(1234);
    struct Live
    {
        U8* block;
        U32 size;
        U8 fill;
    };
    std::vector<Live> live;
    for (U32 step = 0; step < 20000; ++step)
    {
        if (live.empty() || random() % 3 != 0)
        {
            const U32 size = 1 + random() % 128;
            U8* const block = static_cast<U8*>(small.Alloc(size));
            ASSERT_NE(block, nullptr);
            const U8 fill = static_cast<U8>(step);
            std::memset(block, fill, size);
            live.push_back({block, size, fill});
        }
        else
        {
            const std::size_t index = random() % live.size();
            const Live gone = live[index];
            live[index] = live.back();
            live.pop_back();
            EXPECT_EQ(std::count(gone.block, gone.block + gone.size, gone.fill), static_cast<long>(gone.size));
            small.Free(gone.block);
        }
    }
    for (const Live& block : live)
    {
        EXPECT_EQ(std::count(block.block, block.block + block.size, block.fill), static_cast<long>(block.size));
        small.Free(block.block);
    }
    // Every page went back as it emptied, but the last of each class.
    EXPECT_EQ(small.GetSystemMemoryAllocated(), 16 * PAGE);
}

TEST(MemAllocSmallTest, ThreadsShareTheAllocator)
{
    MemorySystemScope memory;
    MemAllocSmall small(128, 8, memory.SysPage());
    constexpr U32 THREADS = 4;
    std::vector<std::thread> threads;
    std::vector<U32> damaged(THREADS, 0);
    for (U32 thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&small, &damaged, thread]
            {
                std::vector<U8*> blocks;
                for (U32 round = 0; round < 20; ++round)
                {
                    for (U32 index = 0; index < 500; ++index)
                    {
                        U8* const block = static_cast<U8*>(small.Alloc(8 + (index % 16) * 8));
                        std::memset(block, static_cast<int>(thread), 8);
                        blocks.push_back(block);
                    }
                    for (U8* block : blocks)
                    {
                        damaged[thread] += std::count(block, block + 8, static_cast<U8>(thread)) != 8;
                        small.Free(block);
                    }
                    blocks.clear();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, std::vector<U32>(THREADS, 0));
    EXPECT_EQ(small.GetSystemMemoryAllocated(), 16 * PAGE);
}
