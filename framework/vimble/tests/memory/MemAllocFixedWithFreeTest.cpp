#include "vimble/memory/MemAllocFixedWithFree.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemPageMarker.h"

#include "support/LimitedPageInterface.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Vimble::MemAllocFixedWithFree;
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

U8* PageOf(const void* block)
{
    return reinterpret_cast<U8*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{PAGE - 1});
}

// Fills whole pages: blocks[i] is the i-th block handed out.
std::vector<void*> AllocBlocks(MemAllocFixedWithFree& fixed, U32 count)
{
    std::vector<void*> blocks;
    for (U32 index = 0; index < count; ++index)
        blocks.push_back(fixed.Alloc(fixed.GetBlockSize()));
    return blocks;
}
} // namespace

TEST(MemAllocFixedWithFreeTest, DescribesItself)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(8, 8, memory.SysPage(), 4);
    EXPECT_STREQ(fixed.GetName(), "Vimble Fixed-Size Allocator (Free-Page version)");
    EXPECT_STREQ(fixed.GetVersion(), "3.18.01");
    EXPECT_EQ(fixed.GetAlignment(), 8u);
    EXPECT_EQ(fixed.GetMaxAllocationSize(), 8u);
    EXPECT_EQ(fixed.GetPageSizeIncrement(), PAGE);
    U32 overhead = 99;
    EXPECT_EQ(fixed.GetSize(nullptr, &overhead), 8u);
    EXPECT_EQ(overhead, 0u);
    EXPECT_NE(fixed.GetId(), Vimble::MemInterface::VOID_ALLOC_ID);
}

// The header holds two list links, the free count and the first free block:
// 24 bytes, rounded up to the alignment.
TEST(MemAllocFixedWithFreeTest, PageLayout)
{
    struct Case
    {
        U32 blockSize;
        U32 alignment;
        U32 reservedBytes;
        U32 expectedHeaderOffset;
        U32 expectedBlocksPerPage;
    };
    const Case cases[] = {
        {8, 8, 4, 4072, 508},  {8, 4, 0, 4072, 509},   {24, 4, 0, 4072, 169}, {16, 16, 4, 4064, 253},
        {128, 8, 4, 4072, 31}, {100, 64, 0, 4032, 31}, {4064, 8, 4, 4072, 1},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        MemAllocFixedWithFree fixed(c.blockSize, c.alignment, memory.SysPage(), c.reservedBytes);
        EXPECT_EQ(fixed.GetHeaderOffset(), c.expectedHeaderOffset) << c.blockSize << "/" << c.alignment;
        EXPECT_EQ(fixed.GetBlocksPerPage(), c.expectedBlocksPerPage) << c.blockSize << "/" << c.alignment;
        EXPECT_GE(MemAllocFixedWithFree::GetLargestBlockSize(c.alignment, c.reservedBytes), fixed.GetBlockSize());

        // Every block of the page lies below the reserved bytes, below the header.
        std::vector<void*> blocks = AllocBlocks(fixed, c.expectedBlocksPerPage);
        EXPECT_EQ(fixed.GetPageCount(), 1u);
        U8* const page = PageOf(blocks.front());
        EXPECT_EQ(blocks.front(), page);
        EXPECT_EQ(fixed.GetReservedBytes(blocks.back()), page + c.expectedHeaderOffset - c.reservedBytes);
        EXPECT_LE(static_cast<U8*>(blocks.back()) + fixed.GetBlockSize(), fixed.GetReservedBytes(blocks.back()));
        for (void* block : blocks)
            EXPECT_EQ(PageOf(block), page);
        // One more block opens a second page.
        blocks.push_back(fixed.Alloc(1));
        EXPECT_EQ(fixed.GetPageCount(), 2u);
        EXPECT_NE(PageOf(blocks.back()), page);
        for (void* block : blocks)
            fixed.Free(block);
    }
}

TEST(MemAllocFixedWithFreeTest, APageGoesBackWhenItsLastBlockIsFreed)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(8, 8, memory.SysPage(), 4);
    std::vector<void*> blocks = AllocBlocks(fixed, 508 + 2);
    ASSERT_EQ(fixed.GetPageCount(), 2u);
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 2 * PAGE);

    // The second page empties: it goes back at once.
    fixed.Free(blocks[508]);
    fixed.Free(blocks[509]);
    EXPECT_EQ(fixed.GetPageCount(), 1u);
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), PAGE);
    EXPECT_EQ(memory.Marker().GetAllocatorId(blocks[509]), memory.Default()->GetId());

    // With one page kept, the last page stays when it empties.
    fixed.SetMinPagesKept(1);
    for (U32 index = 0; index < 508; ++index)
        fixed.Free(blocks[index]);
    EXPECT_EQ(fixed.GetPageCount(), 1u);
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), PAGE);
    // Its blocks come back last freed first.
    EXPECT_EQ(fixed.Alloc(8), blocks[507]);
}

TEST(MemAllocFixedWithFreeTest, AFullPageThatGetsAFreeBlockQueuesBehindTheOthers)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(2000, 8, memory.SysPage(), 0);
    ASSERT_EQ(fixed.GetBlocksPerPage(), 2u);
    std::vector<void*> blocks = AllocBlocks(fixed, 3); // page A full, page B with one block left
    fixed.Free(blocks[0]);                             // A leaves the full pages, behind B
    void* const fromB = fixed.Alloc(2000);
    EXPECT_EQ(PageOf(fromB), PageOf(blocks[2]));
    EXPECT_EQ(fixed.Alloc(2000), blocks[0]);
    EXPECT_EQ(fixed.GetPageCount(), 2u);
}

TEST(MemAllocFixedWithFreeTest, FreesOfPointersNeverHandedOutAndDoubleFreesAreReported)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(16, 8, memory.SysPage(), 0);
    MemAllocFixedWithFree other(16, 8, memory.SysPage(), 0);
    U8* const first = static_cast<U8*>(fixed.Alloc(16));
    U8* const second = static_cast<U8*>(fixed.Alloc(16));
    void* const foreign = other.Alloc(16);
    int onTheStack = 0;

    struct Case
    {
        const void* pointer;
        const char* condition;
    };
    const Case cases[] = {
        {&onTheStack, "FindCutBlock(pointer, offset)"},
        {foreign, "FindCutBlock(pointer, offset)"},
        {first + 8, "FindCutBlock(pointer, offset)"},
        {second + 16, "FindCutBlock(pointer, offset)"},                     // never cut
        {first + fixed.GetHeaderOffset(), "FindCutBlock(pointer, offset)"}, // the header
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        fixed.Free(const_cast<void*>(c.pointer));
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
    }

    fixed.Free(first);
    {
        RecordingAssertHandler recorder;
        fixed.Free(first);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "!IsOnFreeList(header, offset)");
    }
    // The page kept its count: freeing the last live block releases it, once.
    fixed.Free(second);
    EXPECT_EQ(fixed.GetPageCount(), 0u);
    {
        RecordingAssertHandler recorder;
        fixed.Free(second); // its page is gone
        EXPECT_TRUE(recorder.Saw("FindCutBlock(pointer, offset)"));
    }
    other.Free(foreign);
}

TEST(MemAllocFixedWithFreeTest, ALiveBlockThatLooksFreeIsStillFreed)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(16, 8, memory.SysPage(), 0);
    U8* const freed = static_cast<U8*>(fixed.Alloc(16));
    U8* const live = static_cast<U8*>(fixed.Alloc(16));
    fixed.Alloc(16); // keeps the page
    fixed.Free(freed);
    std::memcpy(live, freed, 16); // the tag of a free block
    fixed.Free(live);
    EXPECT_EQ(fixed.Alloc(16), live);
    EXPECT_EQ(fixed.Alloc(16), freed);
}

TEST(MemAllocFixedWithFreeTest, PagesOfAnOwnerCarryItsIdAndAreNotRegistered)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree owner(64, 8, memory.SysPage(), 0);
    MemAllocFixedWithFree fixed(32, 8, memory.SysPage(), 4, owner);
    EXPECT_EQ(fixed.GetId(), Vimble::MemInterface::VOID_ALLOC_ID);
    void* const block = fixed.Alloc(32);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memory.Marker().GetAllocatorId(block), owner.GetId());
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), PAGE);
    EXPECT_EQ(fixed.GetSystemMemoryAllocated(), 0u);
    fixed.Free(block);
    EXPECT_EQ(owner.GetSystemMemoryAllocated(), 0u);
}

TEST(MemAllocFixedWithFreeTest, DestructionGivesLivePagesBack)
{
    MemorySystemScope memory;
    const U32 before = AllocatorPages(memory.Marker());
    {
        MemAllocFixedWithFree fixed(512, 8, memory.SysPage(), 0);
        AllocBlocks(fixed, 20);
        EXPECT_EQ(fixed.GetPageCount(), 3u);
    }
    EXPECT_EQ(AllocatorPages(memory.Marker()), before);
}

TEST(MemAllocFixedWithFreeTest, RequestsItCannotServe)
{
    MemorySystemScope memory;
    {
        LimitedPageInterface pages(0);
        MemAllocFixedWithFree fixed(16, 8, pages, 0);
        EXPECT_EQ(fixed.Alloc(16), nullptr);
        EXPECT_EQ(fixed.Alloc(0), nullptr);
    }
    MemAllocFixedWithFree fixed(16, 8, memory.SysPage(), 0);
    RecordingAssertHandler recorder;
    EXPECT_EQ(fixed.Alloc(17), nullptr);
    EXPECT_TRUE(recorder.Saw("Size <= m_BlockSize"));
    EXPECT_EQ(fixed.GetPageCount(), 0u);
}

TEST(MemAllocFixedWithFreeTest, ConstructionChecks)
{
    struct Case
    {
        U32 blockSize;
        U32 reservedBytes;
        const char* condition;
    };
    // The allocator then serves nothing.
    const Case cases[] = {
        {4096, 0, "m_BlockSize < m_PageSizeIncrement"},
        {8000, 0, "m_BlockSize < m_PageSizeIncrement"},
        {4072, 8, "m_BlocksPerPage > 0"},
        {16, 5000, "m_BlocksPerPage > 0"},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        MemAllocFixedWithFree fixed(c.blockSize, 8, memory.SysPage(), c.reservedBytes);
        ASSERT_EQ(recorder.Count(), 1u) << c.blockSize;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(fixed.GetBlocksPerPage(), 0u);
        EXPECT_EQ(fixed.Alloc(8), nullptr);
    }
}

TEST(MemAllocFixedWithFreeTest, MemFreeFindsTheAllocatorThroughThePageMarker)
{
    MemorySystemScope memory;
    MemAllocFixedWithFree fixed(48, 8, memory.SysPage(), 0);
    void* const block = Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_ALLOC, 40, 8, &fixed, nullptr, "Test", nullptr,
                                                __LINE__, __FILE__);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(fixed.GetPageCount(), 1u);
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);
    EXPECT_EQ(fixed.GetPageCount(), 0u);
}
