#include "vimble/memory/MemUnixInterface.h"

#include "vimble/memory/MemPageReserve.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

using Vimble::MemPageInterface;
using Vimble::MemUnixInterface;
using Vimble::S32;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = 4096;
constexpr U32 GRANULE = Vimble::VIMBLE_MEM_ALLOCATION_GRANULARITY;
constexpr U32 GRANULES = 64;

// The smallest allocator on the Unix primitives: it only exposes them.
class UnixTestAllocator : public MemUnixInterface
{
public:
    using MemUnixInterface::MemUnixInterface;
    ~UnixTestAllocator() override
    {
        if (!m_SkipRelease)
            ReleaseAll();
    }

    void* Alloc(U32) override { return nullptr; }
    void* AllocAligned(U32, U32) override { return nullptr; }
    void* Realloc(void*, U32) override { return nullptr; }
    void* ReallocAligned(void*, U32, U32) override { return nullptr; }
    void Free(void*) override {}
    U32 GetMaxAllocationSize() const override { return 0; }
    U32 GetSize(const void*, U32*) const override { return 0; }
    U32 GetAlignment() const override { return 8; }

    bool m_SkipRelease = false;
};

// Pages placed predictably: a page reserve with 64 KB regions over a committed
// block of the arena. Granule 0 takes the allocator's region records.
class MemUnixInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pRange = static_cast<U8*>(m_Memory.SysPage().AllocPage(
            nullptr, GRANULES * GRANULE, MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT));
        ASSERT_NE(m_pRange, nullptr);
        m_Bookkeeping.resize(MemPageReserve::GetBookkeepingSize(GRANULES * GRANULE, PAGE, GRANULE / PAGE));
        ASSERT_TRUE(
            m_Reserve.InitAddressSpace(m_pRange, GRANULES * GRANULE, PAGE, GRANULE / PAGE, m_Bookkeeping.data()));
    }
    void TearDown() override
    {
        m_Reserve.Shutdown();
        m_Memory.SysPage().FreePage(m_pRange, 0, MemPageInterface::PAGE_RELEASE);
    }

    U8* Granule(U32 index) const { return m_pRange + index * GRANULE; }
    MemPageInterface::PageInfo QueryOf(const void* address)
    {
        MemPageInterface::PageInfo info;
        EXPECT_TRUE(Vimble::MemPageHook::GetHook()->QueryPages(address, info, m_Reserve));
        return info;
    }
    // Bytes committed from address on.
    U32 CommittedFrom(const void* address) const
    {
        U32 pageNo = 0;
        EXPECT_TRUE(m_Reserve.GetPageNo(address, pageNo));
        if (m_Reserve.GetPageState(pageNo) != MemPageInterface::PAGE_STATE_COMMITTED)
            return 0;
        return m_Reserve.CountPagesInState(pageNo, m_Reserve.GetTotalSizeInPage()) * PAGE;
    }

    using MemPageReserve = Vimble::MemPageReserve;
    MemorySystemScope m_Memory{MemorySystemScope::DefaultAllocator::Without};
    U8* m_pRange = nullptr;
    std::vector<U8> m_Bookkeeping;
    MemPageReserve m_Reserve;
};
} // namespace

TEST_F(MemUnixInterfaceTest, DescribesItselfAndRegisters)
{
    UnixTestAllocator heap(m_Reserve);
    EXPECT_STREQ(heap.GetName(), "Vimble Unix Allocator");
    EXPECT_STREQ(heap.GetVersion(), "3.18.01");
    EXPECT_EQ(heap.GetOverheadMin(), 0u);
    EXPECT_EQ(heap.GetOverheadMax(), 0u);
    EXPECT_NE(heap.GetId(), Vimble::MemInterface::VOID_ALLOC_ID);
    EXPECT_EQ(MemUnixInterface::Failure(), reinterpret_cast<void*>(~std::uintptr_t{0}));
}

TEST_F(MemUnixInterfaceTest, TheBreakGrowsByPagesAndRegionsAndShrinksBack)
{
    UnixTestAllocator heap(m_Reserve);
    U8* const first = Granule(1);
    U8* const second = Granule(2);
    struct Step
    {
        S32 increment;
        void* expectedAnswer;
        U8* expectedBreak;
        U32 expectedCommitted; // bytes committed from the newest region's start
    };
    const Step steps[] = {
        {100, first, first + 100, PAGE},             // a region of its own
        {5000, first + 100, first + 5100, 2 * PAGE}, // one more page
        {0, first + 5100, first + 5100, 2 * PAGE},
        {70000, first + 5100, second + 9564, 3 * PAGE},         // the next region sits right above
        {-9664, second + 9564, first + GRANULE - 100, GRANULE}, // the upper region goes back
        {-65000, first + GRANULE - 100, first + 436, PAGE},     // whole pages above the break go back
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(heap.Sbrk(step.increment), step.expectedAnswer) << step.increment;
        EXPECT_EQ(heap.Sbrk(0), step.expectedBreak) << step.increment;
        U8* const start = step.expectedBreak < second ? first : second;
        EXPECT_EQ(CommittedFrom(start), step.expectedCommitted) << step.increment;
        std::memset(start, 0x5A, static_cast<size_t>(step.expectedBreak - start));
    }
    EXPECT_EQ(QueryOf(second).m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), PAGE + GRANULE) << "the record page and one region";

    // Below the first region: it goes back and the call fails.
    EXPECT_EQ(heap.Sbrk(-1000), MemUnixInterface::Failure());
    EXPECT_EQ(QueryOf(first).m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(heap.Sbrk(0), nullptr);
}

TEST_F(MemUnixInterfaceTest, GrowthMovesToAFreeBlockWhenTheNextRegionIsTaken)
{
    UnixTestAllocator heap(m_Reserve);
    ASSERT_EQ(heap.Sbrk(100), Granule(1));
    ASSERT_EQ(m_Reserve.AllocPage(Granule(2), PAGE, MemPageInterface::PAGE_RESERVE), Granule(2));

    // The whole increment goes to a new region; the rest of the old one stays committed and unused.
    EXPECT_EQ(heap.Sbrk(70000), Granule(3));
    EXPECT_EQ(heap.Sbrk(0), Granule(3) + 70000);
    EXPECT_EQ(CommittedFrom(Granule(1)), GRANULE);
    EXPECT_EQ(CommittedFrom(Granule(3)), 18 * PAGE);
    std::memset(Granule(3), 1, 70000);
    m_Reserve.FreePage(Granule(2), PAGE, MemPageInterface::PAGE_RELEASE);
}

TEST_F(MemUnixInterfaceTest, GrowthThatFindsNoRoomFailsAndKeepsTheBreak)
{
    UnixTestAllocator heap(m_Reserve);
    ASSERT_EQ(heap.Sbrk(100), Granule(1));
    EXPECT_EQ(heap.Sbrk(GRANULES * GRANULE), MemUnixInterface::Failure());
    EXPECT_EQ(heap.Sbrk(0), Granule(1) + 100);
    EXPECT_EQ(CommittedFrom(Granule(1)), GRANULE) << "the reservation was committed before growing";
}

TEST_F(MemUnixInterfaceTest, NewRegionsMapsAndUnmaps)
{
    UnixTestAllocator heap(m_Reserve);
    EXPECT_EQ(heap.SbrkNewRegion(-1), MemUnixInterface::Failure());
    U8* const region = static_cast<U8*>(heap.SbrkNewRegion(100));
    ASSERT_EQ(region, Granule(1));
    EXPECT_EQ(CommittedFrom(region), GRANULE) << "at least 64 KB, committed";
    EXPECT_EQ(heap.SbrkNewRegion(0), region + 100);
    EXPECT_EQ(heap.Sbrk(50), region + 100) << "the break continues in the newest region";

    // Mapped blocks come from the top.
    U8* const mapped = static_cast<U8*>(heap.Mmap(nullptr, 3 * PAGE));
    ASSERT_EQ(mapped, Granule(GRANULES - 1));
    EXPECT_EQ(QueryOf(mapped).m_State, MemPageInterface::PAGE_STATE_COMMITTED);
    EXPECT_EQ(Vimble::MemPageMarker::GetInstance()->GetAllocator(mapped + 100), &heap);
    heap.Munmap(mapped, 3 * PAGE);
    EXPECT_EQ(QueryOf(mapped).m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(heap.Mmap(nullptr, GRANULES * GRANULE), MemUnixInterface::Failure());

    RecordingAssertHandler recorder;
    EXPECT_NE(heap.Mmap(Granule(10) + PAGE, PAGE), MemUnixInterface::Failure());
    EXPECT_TRUE(recorder.Saw("VIMBLE_PTR_ALIGNED(ptr, m_RegionSize)"));
    EXPECT_NE(heap.Mmap(nullptr, 100), MemUnixInterface::Failure());
    EXPECT_TRUE(recorder.Saw("size % m_PageSize == 0"));
}

TEST_F(MemUnixInterfaceTest, ReleaseAllGivesBackEveryPage)
{
    UnixTestAllocator heap(m_Reserve);
    heap.Sbrk(100);
    heap.Sbrk(70000);
    heap.SbrkNewRegion(200000);
    heap.Mmap(nullptr, PAGE);
    EXPECT_GT(heap.GetSystemMemoryAllocated(), 0u);

    heap.ReleaseAll();
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), 0u);
    EXPECT_TRUE(heap.IsReadyToDestroy());
    EXPECT_EQ(m_Reserve.GetFreeRunCount(), 1u);
    EXPECT_EQ(QueryOf(Granule(0)).m_Size, GRANULES * GRANULE);
}

TEST_F(MemUnixInterfaceTest, RegionsLeftAtDestructionAreReportedAndGivenBack)
{
    std::optional<UnixTestAllocator> heap(std::in_place, m_Reserve);
    heap->m_SkipRelease = true;
    heap->Sbrk(100);
    {
        RecordingAssertHandler recorder;
        heap.reset();
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "m_RegionList == 0");
    }
    EXPECT_EQ(m_Reserve.GetFreeRunCount(), 1u);
    EXPECT_EQ(QueryOf(Granule(1)).m_State, MemPageInterface::PAGE_STATE_FREE);
}

TEST(MemUnixInterfaceSystemTest, TheBreakGrowsOverTheSystemPageLayer)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    UnixTestAllocator heap(memory.SysPage());
    U8* const start = static_cast<U8*>(heap.Sbrk(1000));
    ASSERT_NE(start, MemUnixInterface::Failure());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % GRANULE, 0u);
    std::memset(start, 7, 1000);
    U8* const grown = static_cast<U8*>(heap.Sbrk(300000));
    ASSERT_NE(grown, MemUnixInterface::Failure());
    std::memset(grown, 8, 300000);
    EXPECT_EQ(start[999], 7);
    EXPECT_EQ(Vimble::MemPageMarker::GetInstance()->GetAllocator(grown + 299999), &heap);
    heap.ReleaseAll();
    EXPECT_EQ(heap.GetSystemMemoryAllocated(), 0u);
}
