#include "vimble/memory/MemPageMarker.h"

#include "vimble/core/Console.h"
#include "vimble/memory/MemPageReserve.h"

#include "support/ConsoleCapture.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingPageHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using Vimble::MemInterface;
using Vimble::MemPageInterface;
using Vimble::MemPageMarker;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::ConsoleCapture;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingPageHook;

namespace
{
constexpr U32 PAGE = Vimble::VIMBLE_HW_MEM_PAGE_SIZE;
constexpr U32 GRANULE = Vimble::VIMBLE_MEM_ALLOCATION_GRANULARITY;
constexpr U32 RESERVE_AND_COMMIT = MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT;

// An address of the page arena; marking it never touches its memory.
U8* ArenaAddress(std::uintptr_t offset)
{
    return const_cast<U8*>(Vimble::MemSysPage::GetArenaBase()) + offset;
}

// Distinct sink functions: the same function twice only replaces its user data.
template <U32 N> U32 CountingSink(Vimble::S32, MemInterface*, void* userData)
{
    ++*static_cast<U32*>(userData);
    return 0;
}

template <U32... N> void AddCountingSinks(MemPageMarker& marker, U32* calls, std::integer_sequence<U32, N...>)
{
    (marker.AddSink(MemPageMarker::EVENT_REGISTRY_CHANGED, &CountingSink<N>, &calls[N]), ...);
}

Vimble::MemoryPageHook& TopPageHook()
{
    return *Vimble::MemPageHook::GetHook();
}

// Records every notification it receives.
struct EventLog
{
    struct Entry
    {
        Vimble::S32 event;
        MemInterface* allocator;
    };
    std::vector<Entry> entries;

    static U32 Record(Vimble::S32 event, MemInterface* allocator, void* userData)
    {
        static_cast<EventLog*>(userData)->entries.push_back({event, allocator});
        return 1;
    }
};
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
    EXPECT_EQ(memory.Marker().GetAllocatorId(ArenaAddress(0x30000000)), memory.Default()->GetId());
    EXPECT_TRUE(memory.Marker().IsOwned(&onTheStack));
    // The marks alone name no owner there.
    EXPECT_EQ(memory.Marker().GetMarkedAllocatorId(&onTheStack), Vimble::MemInterface::VOID_ALLOC_ID);
    EXPECT_EQ(memory.Marker().GetMarkedAllocatorId(ArenaAddress(0x30000000)), Vimble::MemInterface::VOID_ALLOC_ID);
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
    U8* const run = ArenaAddress(0x10000000);
    ASSERT_TRUE(memory.Marker().MarkRun(run, 3 * PAGE, owner));

    for (U8* const address : {run, run + 17, run + PAGE + 100, run + 3 * PAGE - 1})
    {
        EXPECT_EQ(memory.Marker().GetAllocator(address), &owner) << static_cast<void*>(address);
        EXPECT_EQ(memory.Marker().GetMarkedAllocatorId(address), owner.GetId());
    }
    EXPECT_EQ(memory.Marker().GetAllocator(run + 3 * PAGE), memory.Default());
    EXPECT_EQ(memory.Marker().GetIdPageCount(), 1u);

    EXPECT_EQ(memory.Marker().ClearRun(run, 0, owner), 3 * PAGE);
    EXPECT_EQ(memory.Marker().GetAllocator(run + PAGE), memory.Default());
}

TEST(MemPageMarkerTest, AdjacentRunsOfOneAllocatorStaySeparate)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    U8* const first = ArenaAddress(0x10FFE000); // the second run starts the next id page
    U8* const second = first + 2 * PAGE;
    ASSERT_TRUE(memory.Marker().MarkRun(first, 2 * PAGE, owner));
    ASSERT_TRUE(memory.Marker().MarkRun(second, 3 * PAGE, owner));
    EXPECT_EQ(memory.Marker().GetIdPageCount(), 2u);

    EXPECT_EQ(memory.Marker().ClearRun(first, 0, owner), 2 * PAGE);
    EXPECT_EQ(memory.Marker().GetAllocator(second), &owner);
    EXPECT_EQ(memory.Marker().ClearRun(second, 0, owner), 3 * PAGE);
}

TEST(MemPageMarkerTest, RunBoundsOfAnyPageOfARun)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingAllocator other;
    U8* const first = ArenaAddress(0x10FFE000); // the second run crosses into the next id page
    U8* const second = first + 2 * PAGE;
    U8* const foreign = second + 3 * PAGE;
    ASSERT_TRUE(memory.Marker().MarkRun(first, 2 * PAGE, owner));
    ASSERT_TRUE(memory.Marker().MarkRun(second, 3 * PAGE, owner));
    ASSERT_TRUE(memory.Marker().MarkRun(foreign, PAGE, other));

    struct Case
    {
        const U8* pointer;
        const U8* expectedStart;
        const U8* expectedEnd;
    };
    const Case cases[] = {
        {first, first, second},
        {second - 1, first, second},
        {second, second, foreign},
        {second + PAGE + 100, second, foreign},
        {foreign + PAGE - 1, foreign, foreign + PAGE},
    };
    for (const Case& c : cases)
    {
        const U8* start = nullptr;
        const U8* end = nullptr;
        ASSERT_TRUE(memory.Marker().GetRunBounds(c.pointer, start, end)) << c.pointer - first;
        EXPECT_EQ(start, c.expectedStart) << c.pointer - first;
        EXPECT_EQ(end, c.expectedEnd) << c.pointer - first;
    }
    const U8* start = nullptr;
    const U8* end = nullptr;
    EXPECT_FALSE(memory.Marker().GetRunBounds(foreign + PAGE, start, end)); // no owner
    EXPECT_FALSE(memory.Marker().GetRunBounds(&start, start, end));         // outside the arena
    EXPECT_EQ(start, nullptr);

    memory.Marker().ClearRun(first, 0, owner);
    memory.Marker().ClearRun(second, 0, owner);
    memory.Marker().ClearRun(foreign, 0, other);
}

TEST(MemPageMarkerTest, MarkingAnOwnedPageFailsAndLeavesEveryPageAsItWas)
{
    MemorySystemScope memory;
    RecordingAllocator first;
    RecordingAllocator second;
    U8* const owned = ArenaAddress(0x20001000);
    ASSERT_TRUE(memory.Marker().MarkRun(owned, PAGE, first));

    RecordingAssertHandler recorder;
    EXPECT_FALSE(memory.Marker().MarkRun(owned - PAGE, 2 * PAGE, second));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].message, "This page is already owned by another allocator!");
    EXPECT_EQ(memory.Marker().GetAllocator(owned - PAGE), memory.Default());
    EXPECT_EQ(memory.Marker().GetAllocator(owned), &first);

    EXPECT_EQ(memory.Marker().ClearRun(owned, PAGE, second), 0u);
    EXPECT_TRUE(recorder.Saw("pAllocator->GetId() == Id"));
    EXPECT_EQ(memory.Marker().GetAllocator(owned), &first);
    EXPECT_EQ(memory.Marker().ClearRun(owned, PAGE, first), PAGE);
}

TEST(MemPageMarkerTest, ClearingMoreThanTheRunClearsNothing)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingAllocator neighbour;
    U8* const run = ArenaAddress(0x20100000);
    ASSERT_TRUE(memory.Marker().MarkRun(run, 2 * PAGE, owner));
    ASSERT_TRUE(memory.Marker().MarkRun(run + 2 * PAGE, PAGE, neighbour));

    RecordingAssertHandler recorder;
    EXPECT_EQ(memory.Marker().ClearRun(run, 3 * PAGE, owner), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(memory.Marker().GetAllocator(run + PAGE), &owner);
    EXPECT_EQ(memory.Marker().GetAllocator(run + 2 * PAGE), &neighbour);
    EXPECT_EQ(memory.Marker().ClearRun(run, 0, owner), 2 * PAGE);
    EXPECT_EQ(memory.Marker().ClearRun(run + 2 * PAGE, 0, neighbour), PAGE);
}

TEST(MemPageMarkerTest, PagesOutsideTheArenaCannotBeMarked)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    int onTheStack = 0;
    RecordingAssertHandler recorder;
    EXPECT_FALSE(memory.Marker().MarkRun(ArenaAddress(Vimble::MemSysPage::ARENA_SIZE - PAGE), 2 * PAGE, owner));
    EXPECT_FALSE(memory.Marker().MarkRun(&onTheStack, PAGE, owner));
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(memory.Marker().GetAllocator(ArenaAddress(Vimble::MemSysPage::ARENA_SIZE - PAGE)), memory.Default());
}

TEST(MemPageMarkerTest, TotalSystemMemoryCountsTheIdPages)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    EXPECT_EQ(memory.Marker().GetTotalSystemMemory(), 0u);
    ASSERT_TRUE(memory.Marker().MarkRun(ArenaAddress(0x40000000), PAGE, owner));
    EXPECT_EQ(memory.Marker().GetTotalSystemMemory(), PAGE);
    EXPECT_EQ(memory.Marker().ClearRun(ArenaAddress(0x40000000), 0, owner), PAGE);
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

TEST(MemPageMarkerTest, ReservedPagesAreMarkedCountedAndNamedUntilReleased)
{
    struct Case
    {
        const char* what;
        std::ptrdiff_t offset; // from the run's first byte
        bool inRun;
    };
    const Case cases[] = {
        {"first byte", 0, true},
        {"inside the second page", PAGE + 40, true},
        {"last byte", 3 * PAGE - 1, true},
        {"first byte after the run", 3 * PAGE, false},
        {"byte before the run", -1, false},
    };
    for (const auto defaultAllocator :
         {MemorySystemScope::DefaultAllocator::With, MemorySystemScope::DefaultAllocator::Without})
    {
        MemorySystemScope memory(defaultAllocator);
        RecordingAllocator owner;
        const U8 outsideId = memory.Default() ? memory.Default()->GetId() : MemInterface::VOID_ALLOC_ID;
        U8* const run = static_cast<U8*>(
            TopPageHook().AllocPages(nullptr, 3 * PAGE, MemPageInterface::PAGE_COMMIT, &owner, memory.SysPage()));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(owner.GetSystemMemoryAllocated(), 3 * PAGE);
        for (const Case& c : cases)
            EXPECT_EQ(memory.Marker().GetAllocatorId(run + c.offset), c.inRun ? owner.GetId() : outsideId) << c.what;
        int onTheStack = 0;
        EXPECT_EQ(memory.Marker().GetAllocatorId(&onTheStack), outsideId);

        TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
        EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
        EXPECT_EQ(memory.Marker().GetAllocatorId(run), outsideId);
        MemPageInterface::PageInfo info;
        ASSERT_TRUE(memory.SysPage().Query(run, info));
        EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE);
    }
}

TEST(MemPageMarkerTest, CommittingPagesOfAReservedRunNeitherMarksNorCounts)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    U8* const run = static_cast<U8*>(
        TopPageHook().AllocPages(nullptr, 2 * PAGE, MemPageInterface::PAGE_RESERVE, &owner, memory.SysPage()));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(TopPageHook().AllocPages(run + PAGE, PAGE, MemPageInterface::PAGE_COMMIT, &owner, memory.SysPage()),
              run + PAGE);
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 2 * PAGE);
    std::memset(run + PAGE, 0x5A, PAGE);
    TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
}

TEST(MemPageMarkerTest, ReleaseOfPagesTheAllocatorDoesNotHoldIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* what;
        bool stranger; // another allocator asks
        bool twice;    // the owner releases its run a second time
        U32 offset;    // into the owner's run
    };
    const Case cases[] = {
        {"another allocator's run", true, false, 0},
        {"a pointer inside the run but not its start", false, false, PAGE},
        {"a pointer never given", false, false, 8 * PAGE},
        {"the second release of the same run", false, true, 0},
    };
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        RecordingAllocator owner;
        RecordingAllocator stranger;
        U8* const run =
            static_cast<U8*>(TopPageHook().AllocPages(nullptr, 3 * PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
        ASSERT_NE(run, nullptr);
        U8* const spare =
            static_cast<U8*>(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
        ASSERT_NE(spare, nullptr);
        if (c.twice)
            TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
        const U32 held = owner.GetSystemMemoryAllocated();

        RecordingAssertHandler recorder;
        TopPageHook().FreePages(run + c.offset, c.offset ? 0 : 3 * PAGE, MemPageInterface::PAGE_RELEASE,
                                c.stranger ? &stranger : &owner, memory.SysPage());
        EXPECT_TRUE(recorder.Saw("pAllocator->GetId() == Id")) << c.what;
        EXPECT_EQ(owner.GetSystemMemoryAllocated(), held) << c.what;
        EXPECT_EQ(stranger.GetSystemMemoryAllocated(), 0u) << c.what;
        EXPECT_EQ(memory.Marker().GetAllocator(spare), &owner) << c.what;
        if (!c.twice)
        {
            EXPECT_EQ(memory.Marker().GetAllocator(run + 2 * PAGE), &owner) << c.what;
            EXPECT_TRUE(memory.Marker().OwnsCommittedPages(owner, run, 3 * PAGE, memory.SysPage())) << c.what;
            TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
        }
        TopPageHook().FreePages(spare, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
        EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u) << c.what;
    }
}

TEST(MemPageMarkerTest, OwnershipAndCommitStateTellWhetherABlockHeaderMayBeRead)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingAllocator other;
    U8* const run =
        static_cast<U8*>(TopPageHook().AllocPages(nullptr, 4 * PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
    ASSERT_NE(run, nullptr);
    TopPageHook().FreePages(run + 3 * PAGE, PAGE, MemPageInterface::PAGE_DECOMMIT, &owner, memory.SysPage());
    int onTheStack = 0;

    struct Case
    {
        const char* what;
        const MemInterface* allocator;
        const void* address;
        U32 size;
        bool readable;
    };
    const Case cases[] = {
        {"header inside a committed page", &owner, run + 100, 16, true},
        {"header across two committed pages", &owner, run + PAGE - 8, 16, true},
        {"the whole committed part", &owner, run, 3 * PAGE, true},
        {"a decommitted page", &owner, run + 3 * PAGE + 8, 16, false},
        {"reaching into a decommitted page", &owner, run + 3 * PAGE - 8, 16, false},
        {"another allocator asks", &other, run + 100, 16, false},
        {"beyond the run", &owner, run + 4 * PAGE, 16, false},
        {"outside the arena", &owner, &onTheStack, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memory.Marker().OwnsCommittedPages(*c.allocator, c.address, c.size, memory.SysPage()), c.readable)
            << c.what;

    TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
    EXPECT_FALSE(memory.Marker().OwnsCommittedPages(owner, run + 100, 16, memory.SysPage()));
}

TEST(MemPageMarkerTest, DecommitPassesStraightToThePageInterface)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    U8* const run =
        static_cast<U8*>(TopPageHook().AllocPages(nullptr, 2 * PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
    ASSERT_NE(run, nullptr);
    TopPageHook().FreePages(run, 2 * PAGE, MemPageInterface::PAGE_DECOMMIT, &owner, memory.SysPage());

    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 2 * PAGE);
    EXPECT_EQ(memory.Marker().GetAllocator(run + PAGE), &owner);
    MemPageInterface::PageInfo info;
    ASSERT_TRUE(TopPageHook().QueryPages(run, info, memory.SysPage()));
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_RESERVED);
    TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
}

TEST(MemPageMarkerTest, MisusedFreesAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* what;
        U32 flags;
        bool withAllocator;
        bool nullAddress;
        const char* condition;
    };
    const Case cases[] = {
        {"both flags", MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE, true, false,
         "(FreeFlags & (MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE)) != "
         "(MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE)"},
        {"null address", MemPageInterface::PAGE_RELEASE, true, true, "pData"},
    };
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        RecordingAllocator owner;
        U8* const run =
            static_cast<U8*>(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
        ASSERT_NE(run, nullptr);
        {
            RecordingAssertHandler recorder;
            TopPageHook().FreePages(c.nullAddress ? nullptr : run, 0, c.flags, c.withAllocator ? &owner : nullptr,
                                    memory.SysPage());
            ASSERT_EQ(recorder.Count(), 1u) << c.what;
            EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        }
        EXPECT_EQ(owner.GetSystemMemoryAllocated(), PAGE) << c.what;
        EXPECT_TRUE(memory.Marker().OwnsCommittedPages(owner, run, PAGE, memory.SysPage())) << c.what;
        TopPageHook().FreePages(run, 0, MemPageInterface::PAGE_RELEASE, &owner, memory.SysPage());
    }
}

TEST(MemPageMarkerTest, PagesWithoutAllocatorNeedASizeToBeReleased)
{
    MemorySystemScope memory;
    void* const pages = TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, nullptr, memory.SysPage());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(memory.Marker().GetAllocator(pages), memory.Default());

    RecordingAssertHandler recorder;
    TopPageHook().FreePages(pages, 0, MemPageInterface::PAGE_RELEASE, nullptr, memory.SysPage());
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pAllocator != 0");
    EXPECT_EQ(recorder.Records()[0].message,
              "You must specify the size when releasing pages allocated directly from page allocators");
}

TEST(MemPageMarkerTest, AnAllocatorWithoutIdGetsNoPages)
{
    MemorySystemScope memory;
    RecordingAllocator orphan;
    memory.Marker().UnregisterAllocator(orphan);
    EventLog log;
    memory.Marker().AddSink(MemPageMarker::EVENT_PAGE_REQUEST_FAILED, &EventLog::Record, &log);

    RecordingAssertHandler recorder;
    EXPECT_EQ(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &orphan, memory.SysPage()), nullptr);
    EXPECT_TRUE(recorder.Saw("!pAllocator || (pAllocator->GetId() != MemInterface::VOID_ALLOC_ID)"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].allocator, &orphan);
    EXPECT_EQ(orphan.GetSystemMemoryAllocated(), 0u);
}

TEST(MemPageMarkerTest, FailedMarkingGivesThePagesBackAndRaisesTheFailureEvent)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    EventLog log;
    memory.Marker().AddSink(MemPageMarker::EVENT_PAGE_REQUEST_FAILED, &EventLog::Record, &log);

    // Fill the arena, then give one granule back: the run gets it, its id page finds no room.
    std::vector<void*> filler;
    for (U32 size = 0x80000000u; size >= GRANULE;)
    {
        if (void* const pages = memory.SysPage().AllocPage(nullptr, size, MemPageInterface::PAGE_RESERVE))
            filler.push_back(pages);
        else
            size /= 2;
    }
    ASSERT_FALSE(filler.empty());
    memory.SysPage().FreePage(filler.back(), 0, MemPageInterface::PAGE_RELEASE);
    filler.pop_back();
    while (void* const pages = memory.SysPage().AllocPage(nullptr, GRANULE, MemPageInterface::PAGE_RESERVE))
        filler.push_back(pages);
    void* const lastGranule = filler.back();
    filler.pop_back();
    memory.SysPage().FreePage(lastGranule, 0, MemPageInterface::PAGE_RELEASE);

    EXPECT_EQ(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()), nullptr);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].event, MemPageMarker::EVENT_PAGE_REQUEST_FAILED);
    EXPECT_EQ(log.entries[0].allocator, &owner);
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
    MemPageInterface::PageInfo info;
    ASSERT_TRUE(memory.SysPage().Query(lastGranule, info));
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE);

    for (void* const pages : filler)
        memory.SysPage().FreePage(pages, 0, MemPageInterface::PAGE_RELEASE);
}

TEST(MemPageMarkerTest, FreeAllPagesReleasesEveryRunOnceThroughTheTopHookInAddressOrder)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingAllocator other;
    const std::vector<U32> sizes = {2 * PAGE, PAGE, 3 * PAGE};
    std::vector<U8*> runs;
    for (const U32 size : sizes)
    {
        runs.push_back(
            static_cast<U8*>(TopPageHook().AllocPages(nullptr, size, RESERVE_AND_COMMIT, &owner, memory.SysPage())));
        ASSERT_NE(runs.back(), nullptr);
    }
    void* const kept = TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &other, memory.SysPage());
    const std::vector<U8*> allocated = runs;
    std::sort(runs.begin(), runs.end());

    RecordingPageHook hook;
    TopPageHook().FreeAllPages(owner, memory.SysPage());
    ASSERT_EQ(hook.Calls().size(), 3u);
    for (size_t index = 0; index < runs.size(); ++index)
    {
        const VimbleTest::PageHookCall& call = hook.Calls()[index];
        EXPECT_EQ(call.slot, "FreePages");
        EXPECT_EQ(call.address, runs[index]);
        EXPECT_EQ(call.flags, MemPageInterface::PAGE_RELEASE);
        EXPECT_EQ(call.allocator, &owner);
        const size_t order =
            static_cast<size_t>(std::find(allocated.begin(), allocated.end(), runs[index]) - allocated.begin());
        EXPECT_EQ(call.size, sizes[order]);
        EXPECT_EQ(memory.Marker().GetAllocator(runs[index]), memory.Default());
    }
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
    EXPECT_EQ(memory.Marker().GetAllocator(kept), &other);
    TopPageHook().FreePages(kept, 0, MemPageInterface::PAGE_RELEASE, &other, memory.SysPage());
}

TEST(MemPageMarkerTest, FreeAllPagesClearsACountTheRunsDoNotExplain)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    ASSERT_NE(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()), nullptr);
    ASSERT_NE(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()), nullptr);
    // A release the marker cannot see leaves the count too high.
    U8* const lost =
        static_cast<U8*>(TopPageHook().AllocPages(nullptr, PAGE, RESERVE_AND_COMMIT, &owner, memory.SysPage()));
    ASSERT_EQ(memory.Marker().ClearRun(lost, PAGE, owner), PAGE);
    memory.SysPage().FreePage(lost, 0, MemPageInterface::PAGE_RELEASE);

    ConsoleCapture console;
    TopPageHook().FreeAllPages(owner, memory.SysPage());
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Vimble::Channel::Error);
    EXPECT_EQ(console.Lines()[0].m_Text, "Allocator.GetSystemMemoryAllocated() should be equal to 0 \n");
}

TEST(MemPageMarkerTest, QueryFillsTheRunFromTheMarksWhenThePageInterfaceCannotTell)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    // A page reserve knows no runs: it leaves the size and the allocation base of used pages unknown.
    U8* const range = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 16 * PAGE, RESERVE_AND_COMMIT));
    ASSERT_NE(range, nullptr);
    Vimble::MemPageReserve reserve;
    ASSERT_TRUE(reserve.Init(range, 16 * PAGE, PAGE));
    U8* const run = static_cast<U8*>(TopPageHook().AllocPages(nullptr, 3 * PAGE, RESERVE_AND_COMMIT, &owner, reserve));
    ASSERT_NE(run, nullptr);

    MemPageInterface::PageInfo info;
    ASSERT_TRUE(TopPageHook().QueryPages(run + PAGE + 5, info, reserve));
    EXPECT_EQ(info.m_pBaseAddress, run + PAGE);
    EXPECT_EQ(info.m_pAllocationBase, run);
    EXPECT_EQ(info.m_Size, 2 * PAGE);
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_COMMITTED);

    TopPageHook().FreeAllPages(owner, reserve);
    reserve.Shutdown();
    memory.SysPage().FreePage(range, 0, MemPageInterface::PAGE_RELEASE);
}

TEST(MemPageMarkerTest, RegistryChangesReachTheSinksOnce)
{
    MemorySystemScope memory;
    EventLog log;
    EventLog replaced;
    memory.Marker().AddSink(MemPageMarker::EVENT_REGISTRY_CHANGED, &EventLog::Record, &replaced);
    memory.Marker().AddSink(MemPageMarker::EVENT_REGISTRY_CHANGED, &EventLog::Record, &log);
    const MemInterface* registered = nullptr;
    {
        RecordingAllocator allocator;
        registered = &allocator;
        memory.Marker().RegisterAllocator(allocator); // already registered: no event
    }
    memory.Marker().RemoveSink(MemPageMarker::EVENT_REGISTRY_CHANGED, &EventLog::Record);
    {
        RecordingAllocator unheard;
    }

    EXPECT_TRUE(replaced.entries.empty());
    ASSERT_EQ(log.entries.size(), 2u);
    for (const EventLog::Entry& entry : log.entries)
    {
        EXPECT_EQ(entry.event, MemPageMarker::EVENT_REGISTRY_CHANGED);
        EXPECT_EQ(entry.allocator, registered);
    }
}

TEST(MemPageMarkerTest, TheNotifierHasTwoEventsOfAtMost16Sinks)
{
    MemorySystemScope memory;
    EXPECT_EQ(memory.Marker().GetEventCount(), 2u);
    U32 calls[17] = {};
    AddCountingSinks(memory.Marker(), calls, std::make_integer_sequence<U32, 17>());
    EXPECT_EQ(memory.Marker().GetSinkCount(MemPageMarker::EVENT_REGISTRY_CHANGED), 16u);
    {
        RecordingAllocator allocator; // registers and unregisters
    }
    for (U32 index = 0; index < 16; ++index)
        EXPECT_EQ(calls[index], 2u) << index;
    EXPECT_EQ(calls[16], 0u);
}

TEST(MemPageMarkerTest, ASecondFreeCallbackIsRefused)
{
    MemorySystemScope memory;
    const MemPageMarker::FreeCallback other = [](void*, U32, U32, MemInterface*, MemPageInterface&) {};
    RecordingAssertHandler recorder;
    memory.Marker().SetFreeCallback(other);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "(pCallBackFunction == 0) || (m_pFreeCb == 0)");
}
