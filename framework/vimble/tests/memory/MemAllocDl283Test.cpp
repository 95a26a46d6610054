#include "vimble/memory/MemAllocDl283.h"

#include "vimble/core/Config.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemSysPage.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Vimble::DlMallocInfo;
using Vimble::MemAllocDl283;
using Vimble::MemInterface;
using Vimble::MemPageInterface;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
void* Allocate(MemInterface& heap, U32 size)
{
    return VIMBLE_ALLOC(&heap, size, "Test::Block");
}

MemPageInterface::PageInfo QueryPages(const void* address)
{
    MemPageInterface::PageInfo info;
    EXPECT_TRUE(Vimble::MemPageHook::GetHook()->QueryPages(address, info, *Vimble::MemSysPage::GetInstance()));
    return info;
}

// Restores the configuration record when the test ends.
class ConfigScope
{
public:
    ConfigScope()
        : m_Saved(*Vimble::GetConfig())
    {
    }
    ~ConfigScope() { *Vimble::GetConfig() = m_Saved; }

private:
    Vimble::Config m_Saved;
};
} // namespace

TEST(MemAllocDl283Test, DescribesItself)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    EXPECT_STREQ(heap.GetName(), "Vimble DL Malloc");
    EXPECT_STREQ(heap.GetVersion(), "2.83");
    EXPECT_EQ(heap.GetAlignment(), 8u);
    EXPECT_EQ(heap.GetOverheadMin(), 4u);
    EXPECT_EQ(heap.GetOverheadMax(), 8u);
    // Its segment-record allocator registered first.
    EXPECT_EQ(heap.GetId(), 1u);
    EXPECT_EQ(memory.Marker().GetAllocatorFromId(1), &heap);
    // Nothing is taken before the first request.
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), 0u);
}

TEST(MemAllocDl283Test, ParametersComeFromTheConfiguration)
{
    ConfigScope config;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    {
        MemAllocDl283 heap;
        EXPECT_EQ(heap.GetParams().m_MappingThreshold, 262144u);
        EXPECT_EQ(heap.GetParams().m_Granularity, 65536u);
        EXPECT_EQ(heap.GetParams().m_TrimThreshold, 2097152u);
        EXPECT_EQ(heap.GetParams().m_ReleaseThreshold, 65536u);
        EXPECT_EQ(heap.GetParams().m_PageSize, 4096u);
    }
    Vimble::GetConfig()->m_HeapMappingThreshold = 131072;
    Vimble::GetConfig()->m_HeapGranularity = 0; // the page size
    Vimble::GetConfig()->m_HeapTrimThreshold = 1048576;
    MemAllocDl283 heap;
    EXPECT_EQ(heap.GetParams().m_MappingThreshold, 131072u);
    EXPECT_EQ(heap.GetParams().m_Granularity, 4096u);
    EXPECT_EQ(heap.GetParams().m_TrimThreshold, 1048576u);
    EXPECT_EQ(heap.GetParams().m_ReleaseThreshold, 4096u);
    void* const block = Allocate(heap, 200 * 1024);
    EXPECT_EQ(heap.GetInfo().m_MappedCount, 1u);
    VIMBLE_FREE(block);
}

TEST(MemAllocDl283Test, AGranularityThatIsNoPowerOfTwoIsReported)
{
    ConfigScope config;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    Vimble::GetConfig()->m_HeapGranularity = 100000;
    RecordingAssertHandler recorder;
    MemAllocDl283 heap;
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "VIMBLE_ALIGNED(mparams.granularity, mparams.granularity)");
    EXPECT_EQ(heap.GetParams().m_Granularity, 65536u);
}

TEST(MemAllocDl283Test, BlocksFreedThroughMemFreeFindTheirHeap)
{
    MemorySystemScope memory;
    MemAllocDl283 other;
    MemInterface* const heaps[] = {memory.Default(), &other};
    const U32 sizes[] = {1, 24, 300, 5000, 100 * 1024, 300 * 1024};
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round)
    {
        for (MemInterface* heap : heaps)
        {
            for (U32 size : sizes)
            {
                void* const block = Allocate(*heap, size);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(memory.Marker().GetAllocator(block), heap);
                std::memset(block, 0x3C, size);
                blocks.push_back(block);
            }
        }
    }
    EXPECT_GT(memory.Default()->GetInfo().m_InUseCount, 0u);
    EXPECT_GT(other.GetInfo().m_InUseCount, 0u);
    for (void* block : blocks)
        VIMBLE_FREE(block);
    for (const MemAllocDl283* heap : {static_cast<MemAllocDl283*>(memory.Default()), &other})
    {
        const DlMallocInfo info = heap->GetInfo();
        EXPECT_EQ(info.m_InUseCount, 0u);
        EXPECT_EQ(info.m_InUseBytes, 0u);
        EXPECT_EQ(info.m_MappedCount, 0u);
        EXPECT_EQ(info.m_MappedBytes, 0u);
        EXPECT_TRUE(heap->CheckIntegrity());
    }
}

TEST(MemAllocDl283Test, A300KBRequestGetsItsOwnMappingA100KBOneASegment)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    void* const small = Allocate(heap, 100 * 1024);
    void* const large = Allocate(heap, 300 * 1024);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);

    U32 overhead = 0;
    EXPECT_EQ(heap.GetSize(small, &overhead), 102408u);
    EXPECT_EQ(overhead, 4u);
    EXPECT_EQ(heap.GetSize(large, &overhead), 311296u);
    EXPECT_EQ(overhead, 8u);

    // The large block's mapping is a reservation of its own, starting just in
    // front of the block; the small one lies inside a 128 KB segment.
    const MemPageInterface::PageInfo largePages = QueryPages(large);
    EXPECT_EQ(static_cast<U8*>(largePages.m_pAllocationBase) + 8, large);
    EXPECT_EQ(largePages.m_State, MemPageInterface::PAGE_STATE_COMMITTED);
    const MemPageInterface::PageInfo smallPages = QueryPages(small);
    EXPECT_EQ(static_cast<U8*>(smallPages.m_pAllocationBase) + 8, small);
    EXPECT_LT(smallPages.m_pAllocationBase, largePages.m_pAllocationBase); // from the top
    const DlMallocInfo info = heap.GetInfo();
    EXPECT_EQ(info.m_SegmentCount, 1u);
    EXPECT_EQ(info.m_MappedCount, 1u);
    EXPECT_EQ(info.m_Footprint, 131072u + 311296u);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), 131072u + 311296u);

    VIMBLE_FREE(large);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), 131072u);
    VIMBLE_FREE(small);
}

TEST(MemAllocDl283Test, AfterFreeingEverythingTrimKeepsOnlyTheFirstSegment)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    heap.SetReleaseOnFree(false);
    // The first request makes the first segment: one granule.
    std::vector<void*> blocks;
    for (U32 i = 0; i < 200; ++i)
        blocks.push_back(Allocate(heap, 100 + (i * 997) % 60000));
    const U32 firstSegmentSize = 65536;
    ASSERT_GT(heap.GetInfo().m_SegmentCount, 10u);
    for (void* block : blocks)
        VIMBLE_FREE(block);
    EXPECT_GT(heap.GetInfo().m_SegmentCount, 10u);

    heap.Trim();
    const DlMallocInfo info = heap.GetInfo();
    EXPECT_EQ(info.m_SegmentCount, 1u);
    EXPECT_EQ(info.m_Footprint, firstSegmentSize);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), firstSegmentSize);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST(MemAllocDl283Test, AWhollyFreeSegmentGoesBackAtOnce)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    void* const first = Allocate(heap, 1000);
    const U32 baseline = heap.GetSystemMemoryAllocated();
    // Neither fits the segment before it: two more segments of 128 KB.
    void* const second = Allocate(heap, 100 * 1024);
    void* const third = Allocate(heap, 100 * 1024);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline + 2 * 131072u);
    VIMBLE_FREE(second);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline + 131072u);
    // The top keeps its segment until it passes the trim threshold, or Trim.
    VIMBLE_FREE(third);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline + 131072u);
    heap.Trim();
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline);
    VIMBLE_FREE(first);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), baseline);
}

TEST(MemAllocDl283Test, GetSizeAnswersTheChunkOfABlockInUse)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    struct Case
    {
        U32 request;
        U32 size;
        U32 overhead;
    };
    const Case cases[] = {
        {1, 24, 4}, {20, 24, 4}, {21, 32, 4}, {4096, 4104, 4}, {262144, 266240, 8},
    };
    for (const Case& c : cases)
    {
        void* const block = Allocate(heap, c.request);
        U32 overhead = 0;
        EXPECT_EQ(heap.GetSize(block, &overhead), c.size) << c.request;
        EXPECT_EQ(overhead, c.overhead) << c.request;
        EXPECT_EQ(Vimble::MemHook::GetHook()->GetSize(block, heap, nullptr), c.size);
        VIMBLE_FREE(block);
        EXPECT_EQ(heap.GetSize(block, &overhead), 0u) << c.request;
        EXPECT_EQ(overhead, 0u);
    }
}

TEST(MemAllocDl283Test, AFreeOfAPointerTheFrameworkNeverGaveIsReportedAndChangesNothing)
{
    MemorySystemScope memory;
    MemAllocDl283 other;
    void* const kept = Allocate(other, 64);
    void* const keptByDefault = Allocate(*memory.Default(), 64);
    const DlMallocInfo before = other.GetInfo();
    const DlMallocInfo beforeDefault = memory.Default()->GetInfo();

    std::vector<U8> outside(64);
    alignas(8) U8 onStack[16] = {};
    struct Case
    {
        void* pointer;
        MemInterface* heap; // null: through MemFree
        const char* condition;
    };
    const Case cases[] = {
        {outside.data() + 8, nullptr, "m_Source.Owns(pChunk)"},      // the C heap: goes to the default heap
        {onStack + 8, nullptr, "m_Source.Owns(pChunk)"},             // the stack
        {kept, memory.Default(), "m_Source.Owns(pChunk)"},           // another heap's block
        {static_cast<U8*>(kept) + 16, nullptr, "pChunk->IsInUse()"}, // inside a block
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        if (c.heap)
            c.heap->Free(c.pointer);
        else
            VIMBLE_FREE(c.pointer);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
    }
    EXPECT_EQ(other.GetInfo().m_InUseCount, before.m_InUseCount);
    EXPECT_EQ(other.GetInfo().m_FreeBytes, before.m_FreeBytes);
    EXPECT_EQ(memory.Default()->GetInfo().m_InUseCount, beforeDefault.m_InUseCount);
    EXPECT_TRUE(other.CheckIntegrity());
    VIMBLE_FREE(kept);
    VIMBLE_FREE(keptByDefault);
}

TEST(MemAllocDl283Test, ADoubleFreeIsReportedNotACrash)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    void* const keep = Allocate(heap, 10);
    for (const U32 size : {16u, 2000u, 300u * 1024u})
    {
        void* const block = Allocate(heap, size);
        VIMBLE_FREE(block);
        const DlMallocInfo before = heap.GetInfo();
        RecordingAssertHandler recorder;
        // A released mapping no longer belongs to the heap; its pages have no owner left.
        heap.Free(block);
        ASSERT_EQ(recorder.Count(), 1u) << size;
        EXPECT_EQ(recorder.Records()[0].condition,
                  size < 262144 ? std::string("pChunk->IsInUse()") : std::string("m_Source.Owns(pChunk)"));
        EXPECT_EQ(heap.GetInfo().m_FreeBytes, before.m_FreeBytes);
        EXPECT_TRUE(heap.CheckIntegrity());
    }
    VIMBLE_FREE(keep);
}

TEST(MemAllocDl283Test, AHugeRequestFailsWithNull)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemAllocDl283 heap;
    for (const U32 size : {0xFFFFFFFFu, 0xFFFFFFA0u, heap.GetMaxAllocationSize()})
    {
        EXPECT_EQ(heap.Alloc(size), nullptr) << size;
        EXPECT_EQ(heap.AllocAligned(size, 64), nullptr) << size;
    }
    void* const block = Allocate(heap, 100);
    EXPECT_EQ(heap.Realloc(block, 0xFFFFFFF0u), nullptr);
    EXPECT_EQ(heap.GetSize(block, nullptr), 104u);
    VIMBLE_FREE(block);
    EXPECT_EQ(heap.GetInfo().m_InUseCount, 0u);
}

TEST(MemAllocDl283Test, DestructionGivesBackEveryPage)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    // Pages of the registered allocators; the marker's own id pages stay.
    const auto allocatorBytes = [&memory]
    { return memory.Marker().GetTotalSystemMemory() - memory.Marker().GetIdPageCount() * 4096u; };
    {
        MemAllocDl283 heap;
        for (const U32 size : {100u, 100000u, 400000u})
            ASSERT_NE(Allocate(heap, size), nullptr);
        // The heap's pages and its record allocator's.
        EXPECT_GT(allocatorBytes(), heap.GetSystemMemoryAllocated());
    }
    EXPECT_EQ(allocatorBytes(), 0u);
}
