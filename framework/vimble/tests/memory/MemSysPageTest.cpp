#include "vimble/memory/MemSysPage.h"

#include "vimble/memory/MemOutOfMemory.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using Vimble::MemPageInterface;
using Vimble::MemSysPage;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = 4096;
constexpr U32 GRANULE = Vimble::VIMBLE_MEM_ALLOCATION_GRANULARITY;
constexpr U32 RESERVE = MemPageInterface::PAGE_RESERVE;
constexpr U32 COMMIT = MemPageInterface::PAGE_COMMIT;
constexpr U32 TOP_DOWN = MemPageInterface::PAGE_TOP_DOWN;
constexpr U32 RELEASE = MemPageInterface::PAGE_RELEASE;
constexpr U32 DECOMMIT = MemPageInterface::PAGE_DECOMMIT;

MemPageInterface::PageInfo QueryOf(const MemSysPage& pages, const void* address)
{
    MemPageInterface::PageInfo info;
    EXPECT_TRUE(pages.Query(address, info)) << address;
    return info;
}

bool IsInArena(const void* address)
{
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(MemSysPage::GetArenaBase());
    return offset < MemSysPage::ARENA_SIZE;
}
} // namespace

TEST(MemSysPageTest, DescribesItself)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    struct Case
    {
        U32 flags;
        bool supported;
    };
    const Case cases[] = {
        {RESERVE, true}, {COMMIT, true}, {RESERVE | COMMIT | TOP_DOWN, true}, {8, false}, {TOP_DOWN | 16, false}};
    for (const Case& c : cases)
        EXPECT_EQ(memory.SysPage().SupportsFlags(c.flags), c.supported) << c.flags;
    EXPECT_EQ(memory.SysPage().GetRegionSize(), GRANULE);
    EXPECT_EQ(memory.SysPage().GetPageSize(), PAGE);
    ASSERT_NE(MemSysPage::GetArenaBase(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(MemSysPage::GetArenaBase()) % GRANULE, 0u);
    EXPECT_EQ(MemSysPage::GetInstance(), &memory.SysPage());
}

TEST(MemSysPageTest, ARequestWithoutAddressIsAlwaysAReservation)
{
    struct Case
    {
        U32 flags;
        U32 expectedState;
    };
    const Case cases[] = {
        {COMMIT, MemPageInterface::PAGE_STATE_COMMITTED},
        {RESERVE, MemPageInterface::PAGE_STATE_RESERVED},
        {RESERVE | COMMIT, MemPageInterface::PAGE_STATE_COMMITTED},
        {TOP_DOWN, MemPageInterface::PAGE_STATE_RESERVED},
        {COMMIT | TOP_DOWN, MemPageInterface::PAGE_STATE_COMMITTED},
        {0, MemPageInterface::PAGE_STATE_RESERVED},
    };
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    for (const Case& c : cases)
    {
        U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 3 * PAGE, c.flags));
        ASSERT_NE(pages, nullptr) << c.flags;
        EXPECT_TRUE(IsInArena(pages));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages) % GRANULE, 0u) << c.flags;
        const MemPageInterface::PageInfo info = QueryOf(memory.SysPage(), pages + PAGE);
        EXPECT_EQ(info.m_pAllocationBase, pages) << c.flags;
        EXPECT_EQ(info.m_State, c.expectedState) << c.flags;
        if (c.expectedState == MemPageInterface::PAGE_STATE_COMMITTED)
        {
            EXPECT_EQ(pages[3 * PAGE - 1], 0) << "fresh pages read as zero";
            std::memset(pages, 0xAB, 3 * PAGE);
        }
        memory.SysPage().FreePage(pages, 0, RELEASE);
        EXPECT_EQ(QueryOf(memory.SysPage(), pages).m_State, MemPageInterface::PAGE_STATE_FREE);
    }
}

TEST(MemSysPageTest, ReleaseIgnoresTheSizeAndFreesTheWholeReservation)
{
    const U32 sizes[] = {0, 1, PAGE, GRANULE, 3 * GRANULE, 0xFFFFFFFFu};
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    for (const U32 size : sizes)
    {
        U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 3 * GRANULE, RESERVE | COMMIT));
        ASSERT_NE(pages, nullptr);
        memory.SysPage().FreePage(pages, size, RELEASE);
        for (const U32 offset : {0u, GRANULE + 5, 3 * GRANULE - 1})
            EXPECT_EQ(QueryOf(memory.SysPage(), pages + offset).m_State, MemPageInterface::PAGE_STATE_FREE)
                << size << " at " << offset;
        EXPECT_GE(QueryOf(memory.SysPage(), pages).m_Size, 3 * GRANULE) << size;
    }
}

TEST(MemSysPageTest, QueryDescribesTheRegionOfEachAddress)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    // Two granules reserved and given back, then the lower one taken again: the upper one is free.
    U8* const base = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 2 * GRANULE, RESERVE));
    ASSERT_NE(base, nullptr);
    memory.SysPage().FreePage(base, 0, RELEASE);
    ASSERT_EQ(memory.SysPage().AllocPage(base, 2 * PAGE, RESERVE | COMMIT), base);

    struct Case
    {
        const char* what;
        U8* address;
        void* expectedBase;
        void* expectedAllocationBase;
        U32 expectedSize; // 0: at least a granule
        U32 expectedState;
    };
    const Case cases[] = {
        {"committed page", base + 10, base, base, 2 * PAGE, MemPageInterface::PAGE_STATE_COMMITTED},
        {"second committed page", base + PAGE + 1, base + PAGE, base, PAGE, MemPageInterface::PAGE_STATE_COMMITTED},
        {"reserved rest of the granule", base + 2 * PAGE, base + 2 * PAGE, base, GRANULE - 2 * PAGE,
         MemPageInterface::PAGE_STATE_RESERVED},
        {"free granule above", base + GRANULE + 7, base + GRANULE, nullptr, 0, MemPageInterface::PAGE_STATE_FREE},
    };
    for (const Case& c : cases)
    {
        const MemPageInterface::PageInfo info = QueryOf(memory.SysPage(), c.address);
        EXPECT_EQ(info.m_pBaseAddress, c.expectedBase) << c.what;
        EXPECT_EQ(info.m_pAllocationBase, c.expectedAllocationBase) << c.what;
        if (c.expectedSize)
            EXPECT_EQ(info.m_Size, c.expectedSize) << c.what;
        else
            EXPECT_GE(info.m_Size, GRANULE) << c.what;
        EXPECT_EQ(info.m_State, c.expectedState) << c.what;
    }

    MemPageInterface::PageInfo info;
    int onTheStack = 0;
    EXPECT_FALSE(memory.SysPage().Query(&onTheStack, info));
    ASSERT_TRUE(memory.SysPage().Query(nullptr, info));
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(info.m_Size, MemPageInterface::UNKNOWN_SIZE);
    memory.SysPage().FreePage(base, 0, RELEASE);
}

TEST(MemSysPageTest, DecommittedPagesStayReservedAndComeBackZeroed)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 3 * PAGE, RESERVE | COMMIT));
    ASSERT_NE(pages, nullptr);
    std::memset(pages, 0xAB, 3 * PAGE);
    memory.SysPage().FreePage(pages + PAGE, PAGE, DECOMMIT);

    const U32 expected[][2] = {{MemPageInterface::PAGE_STATE_COMMITTED, PAGE},
                               {MemPageInterface::PAGE_STATE_RESERVED, PAGE},
                               {MemPageInterface::PAGE_STATE_COMMITTED, PAGE}};
    for (U32 page = 0; page < 3; ++page)
    {
        const MemPageInterface::PageInfo info = QueryOf(memory.SysPage(), pages + page * PAGE);
        EXPECT_EQ(info.m_State, expected[page][0]) << page;
        EXPECT_EQ(info.m_Size, expected[page][1]) << page;
        EXPECT_EQ(info.m_pAllocationBase, pages) << page;
    }

    ASSERT_EQ(memory.SysPage().AllocPage(pages + PAGE, PAGE, COMMIT), pages + PAGE);
    EXPECT_EQ(pages[PAGE], 0);
    EXPECT_EQ(pages[2 * PAGE - 1], 0);
    EXPECT_EQ(pages[0], 0xAB);
    EXPECT_EQ(pages[2 * PAGE], 0xAB);

    // Size 0 decommits up to the end of the reservation.
    memory.SysPage().FreePage(pages, 0, DECOMMIT);
    const MemPageInterface::PageInfo info = QueryOf(memory.SysPage(), pages);
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_RESERVED);
    EXPECT_EQ(info.m_Size, GRANULE);
    memory.SysPage().FreePage(pages, 0, RELEASE);
}

TEST(MemSysPageTest, AReservationAtAnAddressTakesThoseGranulesOrNothing)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    U8* const hole = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 3 * GRANULE, RESERVE));
    ASSERT_NE(hole, nullptr);
    memory.SysPage().FreePage(hole, 0, RELEASE);
    U8* const taken = static_cast<U8*>(memory.SysPage().AllocPage(hole + 2 * GRANULE, GRANULE, RESERVE));
    ASSERT_EQ(taken, hole + 2 * GRANULE);

    int onTheStack = 0;
    struct Case
    {
        const char* what;
        void* address;
        U32 size;
        void* expected;
    };
    const Case cases[] = {
        {"a taken granule", taken + PAGE, PAGE, nullptr},
        {"free granules running into a taken one", hole, 2 * GRANULE + 1, nullptr},
        {"outside the arena", &onTheStack, PAGE, nullptr},
        {"inside a free granule: rounded down to it", hole + GRANULE + 100, PAGE, hole + GRANULE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memory.SysPage().AllocPage(c.address, c.size, RESERVE | COMMIT), c.expected) << c.what;
    EXPECT_EQ(QueryOf(memory.SysPage(), hole + GRANULE + 100).m_State, MemPageInterface::PAGE_STATE_COMMITTED)
        << "the bytes asked for are committed";
    EXPECT_EQ(QueryOf(memory.SysPage(), hole).m_State, MemPageInterface::PAGE_STATE_FREE);

    memory.SysPage().FreePage(hole + GRANULE, 0, RELEASE);
    memory.SysPage().FreePage(taken, 0, RELEASE);
}

TEST(MemSysPageTest, CommittingPagesThatAreNotReservedFails)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    // Two neighbouring reservations below a free granule.
    U8* const first = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 3 * GRANULE, RESERVE));
    ASSERT_NE(first, nullptr);
    memory.SysPage().FreePage(first, 0, RELEASE);
    ASSERT_EQ(memory.SysPage().AllocPage(first, GRANULE, RESERVE), first);
    U8* const second = static_cast<U8*>(memory.SysPage().AllocPage(first + GRANULE, GRANULE, RESERVE));
    ASSERT_EQ(second, first + GRANULE);
    U8* const freePages = first + 2 * GRANULE;

    EXPECT_EQ(memory.SysPage().AllocPage(freePages, PAGE, COMMIT), nullptr) << "free pages";
    EXPECT_EQ(memory.SysPage().AllocPage(second - PAGE, 2 * PAGE, COMMIT), nullptr) << "across two reservations";
    EXPECT_EQ(QueryOf(memory.SysPage(), second - PAGE).m_State, MemPageInterface::PAGE_STATE_RESERVED);
    EXPECT_EQ(QueryOf(memory.SysPage(), second).m_State, MemPageInterface::PAGE_STATE_RESERVED);

    memory.SysPage().FreePage(first, 0, RELEASE);
    memory.SysPage().FreePage(second, 0, RELEASE);
}

TEST(MemSysPageTest, FreesThatMatchNoReservationAreReportedAndChangeNothing)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 2 * GRANULE, RESERVE | COMMIT));
    ASSERT_NE(pages, nullptr);
    U8* const released = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, GRANULE, RESERVE));
    memory.SysPage().FreePage(released, 0, RELEASE);
    int onTheStack = 0;

    const char* const noReservation = "MemSysPage: release of an address that starts no reservation";
    const char* const notReserved = "MemSysPage: decommit of pages outside one reservation";
    struct Case
    {
        const char* what;
        void* address;
        U32 size;
        U32 flags;
        const char* message;
    };
    const Case cases[] = {
        {"release inside a reservation", pages + GRANULE, 0, RELEASE, noReservation},
        {"release off a page boundary", pages + 8, 0, RELEASE, noReservation},
        {"second release", released, 0, RELEASE, noReservation},
        {"release outside the arena", &onTheStack, 0, RELEASE, noReservation},
        {"release of null", nullptr, 0, RELEASE, noReservation},
        {"decommit of free pages", released, PAGE, DECOMMIT, notReserved},
        {"decommit beyond the reservation", pages + 2 * GRANULE - PAGE, 2 * PAGE, DECOMMIT, notReserved},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        memory.SysPage().FreePage(c.address, c.size, c.flags);
        ASSERT_EQ(recorder.Count(), 1u) << c.what;
        EXPECT_EQ(recorder.Records()[0].message, c.message) << c.what;
        const MemPageInterface::PageInfo info = QueryOf(memory.SysPage(), pages);
        EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_COMMITTED) << c.what;
        EXPECT_EQ(info.m_Size, 2 * GRANULE) << c.what;
    }
    memory.SysPage().FreePage(pages, 0, RELEASE);
}

TEST(MemSysPageTest, OnlyCommittedPagesChangeTheirProtection)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, 2 * PAGE, RESERVE | COMMIT));
    ASSERT_NE(pages, nullptr);
    pages[0] = 1;
    EXPECT_TRUE(memory.SysPage().ProtectReadOnly(pages, 2 * PAGE));
    EXPECT_EQ(pages[0], 1);
    EXPECT_TRUE(memory.SysPage().ProtectReadWrite(pages, 2 * PAGE));
    pages[PAGE] = 2;

    RecordingAssertHandler recorder;
    EXPECT_FALSE(memory.SysPage().ProtectReadOnly(pages + PAGE, 2 * PAGE)) << "reaches a reserved page";
    EXPECT_FALSE(memory.SysPage().ProtectReadWrite(pages + 2 * PAGE, PAGE));
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "ret");
    memory.SysPage().FreePage(pages, 0, RELEASE);
}

namespace
{
struct OutOfMemoryCall
{
    U32 size;
    const void* parent;
    std::string tag;
    std::string objectType;
};
std::vector<OutOfMemoryCall> g_OutOfMemoryCalls;
bool g_RetryAnswer = false;

bool RecordingRetry(U32 size, const void* parent, const char* tag, const char* objectType)
{
    g_OutOfMemoryCalls.push_back({size, parent, tag, objectType});
    return g_RetryAnswer;
}
} // namespace

TEST(MemSysPageTest, ARefusedRequestAsksTheOutOfMemoryHandlerOnce)
{
    struct Case
    {
        U32 kindMask;
        bool retry;
        size_t expectedCalls;
    };
    const Case cases[] = {
        {Vimble::VIMBLE_OOM_PAGE_REQUEST, true, 1},
        {Vimble::VIMBLE_OOM_PAGE_REQUEST, false, 1},
        {Vimble::VIMBLE_OOM_HEAP_ALLOCATION, true, 0},
    };
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    const Vimble::OutOfMemoryRetryCallback previous = Vimble::SetOutOfMemoryRetryCallback(&RecordingRetry, false);
    for (const Case& c : cases)
    {
        Vimble::SetOutOfMemoryKindMask(c.kindMask);
        g_RetryAnswer = c.retry;
        g_OutOfMemoryCalls.clear();
        // More than the arena holds.
        EXPECT_EQ(memory.SysPage().AllocPage(nullptr, 0xFFFFFFFFu, RESERVE), nullptr);
        ASSERT_EQ(g_OutOfMemoryCalls.size(), c.expectedCalls) << c.kindMask << " " << c.retry;
        for (const OutOfMemoryCall& call : g_OutOfMemoryCalls)
        {
            EXPECT_EQ(call.size, 0xFFFFFFFFu);
            EXPECT_EQ(call.parent, &memory.SysPage());
            EXPECT_EQ(call.tag, "MemSysPage::AllocPage");
            EXPECT_EQ(call.objectType, "Page");
        }
    }
    Vimble::SetOutOfMemoryKindMask(0);
    Vimble::SetOutOfMemoryRetryCallback(previous, false);
}

TEST(MemSysPageTest, ThreadsReserveCommitAndReleaseWithoutSharingAPage)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 200;
    std::vector<std::thread> threads;
    std::vector<int> failures(THREADS, 0);
    for (int thread = 0; thread < THREADS; ++thread)
    {
        threads.emplace_back(
            [&memory, &failures, thread]
            {
                for (int round = 0; round < ROUNDS; ++round)
                {
                    const U32 size = static_cast<U32>((round % 5 + 1) * PAGE);
                    U8* const pages = static_cast<U8*>(memory.SysPage().AllocPage(nullptr, size, RESERVE | COMMIT));
                    if (!pages)
                    {
                        ++failures[thread];
                        continue;
                    }
                    std::memset(pages, thread + 1, size);
                    if (std::count(pages, pages + size, static_cast<U8>(thread + 1)) !=
                        static_cast<std::ptrdiff_t>(size))
                        ++failures[thread];
                    memory.SysPage().FreePage(pages, 0, RELEASE);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), THREADS);
}

TEST(MemSysPageTest, AccessorAfterShutDownIsReported)
{
    {
        MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    }
    RecordingAssertHandler recorder;
    MemSysPage::GetInstance();
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pRef != (MemSysPage*)-1");
    EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");
    // The arena outlives the page layer, as the system's address space does.
    EXPECT_NE(MemSysPage::GetArenaBase(), nullptr);
}
