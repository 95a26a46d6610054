#include "vimble/memory/MemPageMarker.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Vimble::MemInterface;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = Vimble::VIMBLE_HW_MEM_PAGE_SIZE;

// Addresses in the first 4 GB; marking them never touches their memory.
const void* LowAddress(std::uintptr_t address)
{
    return reinterpret_cast<const void*>(address);
}
} // namespace

TEST(MemPageMarkerTest, RegistryHoldsAtMost127AllocatorsAndReusesTheLowestFreeId)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    std::vector<std::unique_ptr<RecordingAllocator>> allocators;
    for (U32 id = 0; id < Vimble::VIMBLE_NB_ALLOCATOR_MAX; ++id)
    {
        allocators.push_back(std::make_unique<RecordingAllocator>());
        ASSERT_EQ(allocators.back()->GetId(), id);
        EXPECT_EQ(memory.Marker().GetAllocatorFromId(id), allocators.back().get());
    }

    {
        RecordingAssertHandler recorder;
        RecordingAllocator extra;
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "Result");
        EXPECT_EQ(recorder.Records()[0].message,
                  "Too many allocators registered. You can't have more than VIMBLE_NB_ALLOCATOR_MAX (127)");
        EXPECT_EQ(extra.GetId(), MemInterface::VOID_ALLOC_ID);
        EXPECT_FALSE(memory.Marker().RegisterAllocator(extra));
    }

    allocators[5].reset();
    EXPECT_EQ(memory.Marker().GetAllocatorFromId(5), nullptr);
    allocators[5] = std::make_unique<RecordingAllocator>();
    EXPECT_EQ(allocators[5]->GetId(), 5u);
}

TEST(MemPageMarkerTest, RegisteringARegisteredAllocatorKeepsItsId)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    RecordingAllocator first;
    RecordingAllocator second;
    EXPECT_TRUE(memory.Marker().RegisterAllocator(second));
    EXPECT_EQ(second.GetId(), 1u);
    EXPECT_TRUE(memory.Marker().CheckAllocator(second));
}

TEST(MemPageMarkerTest, IdOutsideTheRegistryIsReported)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    RecordingAssertHandler recorder;
    EXPECT_EQ(memory.Marker().GetAllocatorFromId(Vimble::VIMBLE_NB_ALLOCATOR_MAX), nullptr);
    EXPECT_TRUE(recorder.Saw("AllocId < VIMBLE_NB_ALLOCATOR_MAX"));
}

TEST(MemPageMarkerTest, UnmarkedPageBelongsToTheDefaultAllocator)
{
    MemorySystemScope memory;
    int onTheStack = 0;
    EXPECT_EQ(memory.Marker().GetAllocator(&onTheStack), memory.Default());
    EXPECT_EQ(memory.Marker().GetAllocatorId(LowAddress(0x30000000)), memory.Default()->GetId());
    EXPECT_TRUE(memory.Marker().IsOwned(&onTheStack));
}

TEST(MemPageMarkerTest, UnmarkedPageWithoutDefaultAllocatorIsReportedAndHasNoOwner)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    RecordingAssertHandler recorder;
    int onTheStack = 0;
    EXPECT_EQ(memory.Marker().GetAllocator(&onTheStack), nullptr);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "Id != MemInterface::VOID_ALLOC_ID");
    EXPECT_EQ(recorder.Records()[0].message,
              "VIMBLE_FREE/DELETE called with a pointer not previously allocated with Vimble memory subsystem");
    EXPECT_FALSE(memory.Marker().IsOwned(&onTheStack));
}

TEST(MemPageMarkerTest, MarkedRunNamesItsOwnerOnEveryPageUntilCleared)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    const std::uintptr_t run = 0x10000000;
    ASSERT_TRUE(memory.Marker().MarkRun(LowAddress(run), 3 * PAGE, owner));

    for (const std::uintptr_t address : {run, run + 17, run + PAGE + 100, run + 3 * PAGE - 1})
        EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(address)), &owner) << std::hex << address;
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(run + 3 * PAGE)), memory.Default());
    EXPECT_EQ(memory.Marker().GetIdPageCount(), 1u);

    EXPECT_EQ(memory.Marker().ClearRun(LowAddress(run), 0, owner), 3 * PAGE);
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(run + PAGE)), memory.Default());
}

TEST(MemPageMarkerTest, AdjacentRunsOfOneAllocatorStaySeparate)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    const std::uintptr_t first = 0x10FFE000; // the second run crosses into the next id page
    const std::uintptr_t second = first + 2 * PAGE;
    ASSERT_TRUE(memory.Marker().MarkRun(LowAddress(first), 2 * PAGE, owner));
    ASSERT_TRUE(memory.Marker().MarkRun(LowAddress(second), 3 * PAGE, owner));
    EXPECT_EQ(memory.Marker().GetIdPageCount(), 2u);

    EXPECT_EQ(memory.Marker().ClearRun(LowAddress(first), 0, owner), 2 * PAGE);
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(second)), &owner);
    EXPECT_EQ(memory.Marker().ClearRun(LowAddress(second), 0, owner), 3 * PAGE);
}

TEST(MemPageMarkerTest, MarkingAnOwnedPageFailsAndLeavesEveryPageAsItWas)
{
    MemorySystemScope memory;
    RecordingAllocator first;
    RecordingAllocator second;
    const std::uintptr_t owned = 0x20001000;
    ASSERT_TRUE(memory.Marker().MarkRun(LowAddress(owned), PAGE, first));

    RecordingAssertHandler recorder;
    EXPECT_FALSE(memory.Marker().MarkRun(LowAddress(owned - PAGE), 2 * PAGE, second));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].message, "This page is already owned by another allocator!");
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(owned - PAGE)), memory.Default());
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(owned)), &first);

    EXPECT_EQ(memory.Marker().ClearRun(LowAddress(owned), PAGE, second), 0u);
    EXPECT_TRUE(recorder.Saw("pAllocator->GetId() == Id"));
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(owned)), &first);
    EXPECT_EQ(memory.Marker().ClearRun(LowAddress(owned), PAGE, first), PAGE);
}

TEST(MemPageMarkerTest, PagesAbove4GBCannotBeMarked)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingAssertHandler recorder;
    EXPECT_FALSE(memory.Marker().MarkRun(LowAddress(0xFFFFF000), 2 * PAGE, owner));
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(memory.Marker().GetAllocator(LowAddress(0xFFFFF000)), memory.Default());
}

TEST(MemPageMarkerTest, TotalSystemMemoryCountsTheIdPages)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    EXPECT_EQ(memory.Marker().GetTotalSystemMemory(), 0u);
    ASSERT_TRUE(memory.Marker().MarkRun(LowAddress(0x40000000), PAGE, owner));
    EXPECT_EQ(memory.Marker().GetTotalSystemMemory(), PAGE);
}

TEST(MemPageMarkerTest, UnregisteringTheDefaultAllocatorLeavesNoDefault)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    {
        RecordingAllocator fallback;
        EXPECT_TRUE(memory.Marker().SetDefaultAllocator(fallback));
        EXPECT_EQ(memory.Marker().GetDefaultAllocatorId(), fallback.GetId());

        RecordingAllocator second;
        RecordingAssertHandler recorder;
        EXPECT_TRUE(memory.Marker().SetDefaultAllocator(second));
        EXPECT_TRUE(recorder.Saw("m_DefaultAllocatorId == MemInterface::VOID_ALLOC_ID"));
        EXPECT_EQ(memory.Marker().GetDefaultAllocatorId(), fallback.GetId());
    }
    EXPECT_EQ(memory.Marker().GetDefaultAllocatorId(), MemInterface::VOID_ALLOC_ID);
}

TEST(MemPageMarkerTest, AccessorAfterShutDownIsReported)
{
    {
        MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    }
    RecordingAssertHandler recorder;
    Vimble::MemPageMarker::GetInstance();
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pRef != (MemPageMarker*)-1");
    EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");
}
