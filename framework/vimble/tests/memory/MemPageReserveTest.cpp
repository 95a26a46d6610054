#include "vimble/memory/MemPageReserve.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Vimble::MemPageInterface;
using Vimble::MemPageReserve;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 PAGE = 4096;

// Writable memory for a reserve to manage, aligned for pages of up to 64 KB.
class AlignedBuffer
{
public:
    static constexpr std::size_t ALIGNMENT = 65536;

    explicit AlignedBuffer(std::size_t size)
        : m_pBytes(static_cast<U8*>(std::aligned_alloc(ALIGNMENT, (size + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT)))
    {
    }
    ~AlignedBuffer() { std::free(m_pBytes); }
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;

    U8* Get() const { return m_pBytes; }

private:
    U8* m_pBytes;
};

// 64 pages of 4096 bytes: the map takes the first, 63 remain.
class MemPageReserveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Reserve.Init(m_Buffer.Get(), 64 * PAGE, PAGE)); }

    U8* Page(U32 pageNo) const { return m_Reserve.GetPageAddress(pageNo); }
    // Reserves runs of the given lengths one after the other from page 0.
    std::vector<U8*> ReserveRuns(const std::vector<U32>& lengths)
    {
        std::vector<U8*> runs;
        for (const U32 length : lengths)
            runs.push_back(static_cast<U8*>(m_Reserve.AllocPage(nullptr, length * PAGE, 0)));
        return runs;
    }
    void Release(U8* run, U32 pages) { m_Reserve.FreePage(run, pages * PAGE, MemPageInterface::PAGE_RELEASE); }
    U32 StateOf(U32 pageNo) const
    {
        MemPageInterface::PageInfo info;
        EXPECT_TRUE(m_Reserve.Query(Page(pageNo), info));
        return info.m_State;
    }

    AlignedBuffer m_Buffer{64 * PAGE};
    MemPageReserve m_Reserve;
};
} // namespace

TEST(MemPageReserveInitTest, KeepsTheStateMapInFrontOfTheFirstPage)
{
    struct Case
    {
        U32 baseOffset; // from a page boundary
        U64 totalSize;
        U32 pageSize;
        U32 firstPageOffset; // from the same page boundary
        U32 pages;
    };
    const Case cases[] = {
        {0, 64 * PAGE, PAGE, PAGE, 63},              // no bytes before the first boundary: one page goes
        {100, 64 * PAGE - 100, PAGE, PAGE, 63},      // 3996 bytes before the boundary hold the map
        {101, 64 * PAGE - 101, PAGE, PAGE, 63},      // the map starts on the next multiple of 4
        {4000, 64 * PAGE, PAGE, PAGE, 63},           // 96 bytes before the boundary, 4000 after the last page
        {0, 64 * PAGE, 2 * PAGE, 2 * PAGE, 31},      // larger pages
        {0, 20480ull * PAGE, PAGE, 2 * PAGE, 20478}, // a 5120-byte map costs two pages
    };
    for (const Case& c : cases)
    {
        AlignedBuffer buffer(c.baseOffset + c.totalSize);
        MemPageReserve reserve;
        ASSERT_TRUE(reserve.Init(buffer.Get() + c.baseOffset, c.totalSize, c.pageSize)) << c.baseOffset;
        EXPECT_EQ(reserve.GetBaseAddress(), buffer.Get() + c.firstPageOffset) << c.baseOffset;
        EXPECT_EQ(reserve.GetTotalSizeInPage(), c.pages) << c.baseOffset;
        EXPECT_LE(reserve.GetPageAddress(c.pages), buffer.Get() + c.baseOffset + c.totalSize);
        EXPECT_EQ(reserve.GetFreeRunCount(), 1u);
        EXPECT_EQ(reserve.Shutdown(), buffer.Get() + ((c.baseOffset + 3) & ~3u)) << "the state map's address";
        EXPECT_EQ(reserve.GetBaseAddress(), nullptr);
    }
}

TEST(MemPageReserveInitTest, RangesThatCannotHoldAPageAreRefused)
{
    struct Case
    {
        bool nullBase;
        U64 totalSize;
        U32 pageSize;
        const char* condition;
        const char* message;
    };
    const Case cases[] = {
        {true, 64 * PAGE, PAGE, "pBaseAddress", ""},
        {false, 64 * PAGE, 1000, "VIMBLE_ALIGNED(PageSize, VIMBLE_HW_MEM_PAGE_SIZE)",
         "Page Size must be a multiple of system page allocation sizes."},
        {false, 64 * PAGE, 3 * PAGE, "(m_PageSize & (~(1 << m_PageSizeShift)) ) == 0", ""},
        {false, 100, PAGE, "m_TotalSizeInPage > 0", "MemPageReserve needs at least 1 page"},
        {false, PAGE, PAGE, "m_TotalSizeInPage > 0",
         "Bytes to align address leave to page free to use. Increase MaximumTotalSize.\n"},
    };
    AlignedBuffer buffer(64 * PAGE);
    for (const Case& c : cases)
    {
        MemPageReserve reserve;
        RecordingAssertHandler recorder;
        EXPECT_FALSE(reserve.Init(c.nullBase ? nullptr : buffer.Get(), c.totalSize, c.pageSize)) << c.condition;
        ASSERT_EQ(recorder.Count(), 1u) << c.condition;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(recorder.Records()[0].message, c.message);
        EXPECT_EQ(reserve.AllocPage(nullptr, PAGE, 0), nullptr);
    }
}

TEST_F(MemPageReserveTest, DescribesItself)
{
    EXPECT_TRUE(m_Reserve.SupportsFlags(MemPageInterface::PAGE_TOP_DOWN));
    EXPECT_FALSE(m_Reserve.SupportsFlags(MemPageInterface::PAGE_RESERVE));
    EXPECT_FALSE(m_Reserve.SupportsFlags(MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_TOP_DOWN));
    EXPECT_EQ(m_Reserve.GetRegionSize(), PAGE);
    EXPECT_EQ(m_Reserve.GetPageSize(), PAGE);
    EXPECT_FALSE(m_Reserve.ProtectReadOnly(Page(0), PAGE));
    EXPECT_FALSE(m_Reserve.ProtectReadWrite(Page(0), PAGE));
}

TEST_F(MemPageReserveTest, ServesEachRequestFromTheSmallestFreeRunThatFits)
{
    // Runs of 2, 5, 1, 3, 1, 4 pages and the rest; freeing the 5, 3 and 4 leaves free runs 5@2, 3@8, 4@12.
    const std::vector<U8*> runs = ReserveRuns({2, 5, 1, 3, 1, 4, 47});
    ASSERT_EQ(runs.back(), Page(16));
    Release(runs[1], 5);
    Release(runs[3], 3);
    Release(runs[5], 4);

    struct Step
    {
        U32 pages;
        int expectedPage; // -1: no room
    };
    const Step steps[] = {
        {3, 8},  // the exact run, not the first one that fits
        {2, 12}, // 4@12 is smaller than 5@2; 2@14 remains
        {4, 2},  // only 5@2 still fits; 1@6 remains
        {1, 6},  // 1@6 is smaller than 2@14
        {3, -1},
    };
    for (const Step& step : steps)
    {
        void* const pages = m_Reserve.AllocPage(nullptr, step.pages * PAGE, 0);
        EXPECT_EQ(pages, step.expectedPage < 0 ? nullptr : Page(static_cast<U32>(step.expectedPage))) << step.pages;
    }
}

TEST_F(MemPageReserveTest, TopDownTakesTheUpperPagesOfTheFirstLongerRunOrTheLastExactOne)
{
    const std::vector<U8*> runs = ReserveRuns({2, 5, 1, 3, 1, 4, 47});
    Release(runs[1], 5);
    Release(runs[3], 3);
    Release(runs[5], 4);

    struct Step
    {
        U32 pages;
        U32 expectedPage;
    };
    const Step steps[] = {
        {3, 4},  // 5@2 is the first run longer than 3: its upper 3 pages; 2@2 remains
        {4, 12}, // no run is longer than 4: the last exact one
        {3, 8},
        {2, 2},
    };
    for (const Step& step : steps)
        EXPECT_EQ(m_Reserve.AllocPage(nullptr, step.pages * PAGE, MemPageInterface::PAGE_TOP_DOWN),
                  Page(step.expectedPage))
            << step.pages;
    EXPECT_EQ(m_Reserve.GetFreeRunCount(), 0u);
}

TEST_F(MemPageReserveTest, NeighbouringReleasedRunsMerge)
{
    struct Case
    {
        const char* what;
        std::vector<U32> releaseOrder; // indices into the runs 2@0, 3@2, 58@5
        U32 mergedStart;
        U32 mergedPages;
    };
    const Case cases[] = {
        {"lower run first", {0, 1}, 0, 5},
        {"upper run first", {1, 0}, 0, 5},
        {"the middle run joins both neighbours", {0, 2, 1}, 0, 63},
        {"the last run joins the one below", {1, 2}, 2, 61},
    };
    for (const Case& c : cases)
    {
        AlignedBuffer buffer(64 * PAGE);
        MemPageReserve reserve;
        ASSERT_TRUE(reserve.Init(buffer.Get(), 64 * PAGE, PAGE));
        const std::vector<U32> lengths = {2, 3, 58};
        std::vector<void*> runs;
        for (const U32 length : lengths)
            runs.push_back(reserve.AllocPage(nullptr, length * PAGE, 0));
        EXPECT_EQ(reserve.GetFreeRunCount(), 0u);
        for (const U32 index : c.releaseOrder)
            reserve.FreePage(runs[index], lengths[index] * PAGE, MemPageInterface::PAGE_RELEASE);

        EXPECT_EQ(reserve.GetFreeRunCount(), 1u) << c.what;
        MemPageInterface::PageInfo info;
        ASSERT_TRUE(reserve.Query(reserve.GetPageAddress(c.mergedStart), info));
        EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE) << c.what;
        EXPECT_EQ(info.m_Size, c.mergedPages * PAGE) << c.what;
        EXPECT_EQ(reserve.AllocPage(nullptr, c.mergedPages * PAGE, 0), reserve.GetPageAddress(c.mergedStart)) << c.what;
    }
}

TEST_F(MemPageReserveTest, PagesMoveBetweenFreeReservedAndCommitted)
{
    U8* const run = static_cast<U8*>(m_Reserve.AllocPage(nullptr, 4 * PAGE, 0));
    ASSERT_EQ(run, Page(0));
    // The pages covering the bytes asked for.
    EXPECT_EQ(m_Reserve.AllocPage(run + PAGE + 10, 2 * PAGE - 10, MemPageInterface::PAGE_COMMIT), run + PAGE + 10);
    const U32 afterCommit[] = {1, 3, 3, 1, 0};
    for (U32 pageNo = 0; pageNo < 5; ++pageNo)
        EXPECT_EQ(StateOf(pageNo), afterCommit[pageNo]) << pageNo;

    m_Reserve.FreePage(Page(2), PAGE, MemPageInterface::PAGE_DECOMMIT);
    EXPECT_EQ(StateOf(2), MemPageInterface::PAGE_STATE_RESERVED);

    MemPageInterface::PageInfo info;
    ASSERT_TRUE(m_Reserve.Query(Page(1) + 5, info));
    EXPECT_EQ(info.m_pBaseAddress, Page(1));
    EXPECT_EQ(info.m_pAllocationBase, nullptr);
    EXPECT_EQ(info.m_Size, MemPageInterface::UNKNOWN_SIZE) << "the runs are the page marker's";
    ASSERT_TRUE(m_Reserve.Query(Page(10), info));
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(info.m_Size, 53 * PAGE) << "the free span from the page on";
    ASSERT_TRUE(m_Reserve.Query(nullptr, info));
    EXPECT_EQ(info.m_State, MemPageInterface::PAGE_STATE_FREE);
    EXPECT_EQ(info.m_Size, MemPageInterface::UNKNOWN_SIZE);
    EXPECT_FALSE(m_Reserve.Query(Page(63), info));
    EXPECT_FALSE(m_Reserve.Query(m_Buffer.Get(), info)) << "the state map is no page";

    // Reserve and commit at once.
    U8* const committed = static_cast<U8*>(
        m_Reserve.AllocPage(nullptr, PAGE, MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT));
    ASSERT_EQ(committed, Page(4));
    EXPECT_EQ(StateOf(4), MemPageInterface::PAGE_STATE_COMMITTED);
}

TEST_F(MemPageReserveTest, AReservationAtAnAddressTakesItWhenFreeAndFallsBackWhenNot)
{
    EXPECT_EQ(m_Reserve.AllocPage(Page(5), 2 * PAGE, MemPageInterface::PAGE_RESERVE), Page(5));
    EXPECT_EQ(m_Reserve.GetFreeRunCount(), 2u) << "the free run was split around it";
    EXPECT_EQ(m_Reserve.AllocPage(Page(0), 3 * PAGE, MemPageInterface::PAGE_RESERVE), Page(0));
    // Taken: the smallest run that fits, here 2@3.
    EXPECT_EQ(m_Reserve.AllocPage(Page(5) + 100, 2 * PAGE, MemPageInterface::PAGE_RESERVE), Page(3));
    EXPECT_EQ(StateOf(7), MemPageInterface::PAGE_STATE_FREE);
}

TEST_F(MemPageReserveTest, RequestsLargerThanAnyRunAnswerNull)
{
    EXPECT_EQ(m_Reserve.AllocPage(nullptr, 64 * PAGE, 0), nullptr);
    EXPECT_EQ(m_Reserve.AllocPage(nullptr, 0, 0), nullptr);
    EXPECT_EQ(m_Reserve.AllocPage(nullptr, 63 * PAGE, 0), Page(0));
    EXPECT_EQ(m_Reserve.AllocPage(nullptr, 1, MemPageInterface::PAGE_TOP_DOWN), nullptr);
}

TEST_F(MemPageReserveTest, FreesOfPagesNotInUseAreReportedAndChangeNothing)
{
    U8* const run = static_cast<U8*>(m_Reserve.AllocPage(nullptr, 2 * PAGE, 0));
    Release(run, 2);
    struct Case
    {
        const char* what;
        void* address;
        U32 size;
        U32 flags;
        const char* condition;
    };
    const Case cases[] = {
        {"a second release", run, 2 * PAGE, MemPageInterface::PAGE_RELEASE, "AreInUse(PageNo, PageCount)"},
        {"a decommit of free pages", run, PAGE, MemPageInterface::PAGE_DECOMMIT, "AreInUse(PageNo, PageCount)"},
        {"below the first page", m_Buffer.Get(), PAGE, MemPageInterface::PAGE_RELEASE, "pData >= m_pBaseAddress"},
        {"beyond the last page", Page(63), PAGE, MemPageInterface::PAGE_RELEASE,
         "pData < GetPageAddress(m_TotalSizeInPage)"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        m_Reserve.FreePage(c.address, c.size, c.flags);
        ASSERT_EQ(recorder.Count(), 1u) << c.what;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition) << c.what;
        EXPECT_EQ(m_Reserve.GetFreeRunCount(), 1u) << c.what;
        EXPECT_EQ(StateOf(0), MemPageInterface::PAGE_STATE_FREE) << c.what;
    }

    RecordingAssertHandler recorder;
    EXPECT_EQ(m_Reserve.AllocPage(run, PAGE, MemPageInterface::PAGE_COMMIT), nullptr);
    EXPECT_TRUE(recorder.Saw("m_FreePageAddressTree.Find(GetPageAddress(PageNo)) == m_FreePageAddressTree.End()"));
    EXPECT_EQ(StateOf(0), MemPageInterface::PAGE_STATE_FREE);
}

TEST(MemPageReserveAddressSpaceTest, RunsStayWholeUnitsAndTheRangeIsNeverTouched)
{
    // The pages may be inaccessible: only the bookkeeping area is written.
    constexpr U32 RUN_PAGES = 16;
    constexpr U64 TOTAL = 64 * RUN_PAGES * PAGE;
    U8* const fakeRange = reinterpret_cast<U8*>(std::uintptr_t{0x40000000});
    std::vector<U8> bookkeeping(MemPageReserve::GetBookkeepingSize(TOTAL, PAGE, RUN_PAGES));
    MemPageReserve reserve;
    ASSERT_TRUE(reserve.InitAddressSpace(fakeRange, TOTAL, PAGE, RUN_PAGES, bookkeeping.data()));
    EXPECT_EQ(reserve.GetRegionSize(), RUN_PAGES * PAGE);

    void* const first = reserve.AllocPage(nullptr, PAGE, 0);
    void* const second = reserve.AllocPage(nullptr, RUN_PAGES * PAGE + 1, 0);
    void* const top = reserve.AllocPage(nullptr, PAGE, MemPageInterface::PAGE_TOP_DOWN);
    EXPECT_EQ(first, fakeRange);
    EXPECT_EQ(second, fakeRange + RUN_PAGES * PAGE);
    EXPECT_EQ(top, fakeRange + TOTAL - RUN_PAGES * PAGE);
    reserve.FreePage(first, PAGE, MemPageInterface::PAGE_RELEASE);
    EXPECT_EQ(reserve.GetFreeRunCount(), 2u);
    reserve.FreePage(second, 2 * RUN_PAGES * PAGE, MemPageInterface::PAGE_RELEASE);
    reserve.FreePage(top, PAGE, MemPageInterface::PAGE_RELEASE);
    EXPECT_EQ(reserve.GetFreeRunCount(), 1u);
    MemPageInterface::PageInfo info;
    ASSERT_TRUE(reserve.Query(fakeRange, info));
    EXPECT_EQ(info.m_Size, TOTAL);
}
