#include "vimble/memory/DlMallocState.h"

#include "vimble/memory/MemAllocFixed.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/TestSegmentSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using Vimble::DlChunk;
using Vimble::DlMallocInfo;
using Vimble::DlMallocParams;
using Vimble::DlMallocState;
using Vimble::MemAllocFixed;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::TestSegmentSource;

namespace
{
// A chunk heap on segments of the process's own mappings; its segment records
// come from a fixed-size allocator, as in the general heap.
class DlMallocStateTest : public ::testing::Test
{
protected:
    DlMallocStateTest()
        : m_Memory(MemorySystemScope::DefaultAllocator::Without)
        , m_Records(sizeof(Vimble::DlSegment), alignof(Vimble::DlSegment), m_Memory.SysPage())
        , m_Heap(m_Source, m_Records, DlMallocParams{})
    {
    }

    DlMallocInfo Info() const { return m_Heap.GetInfo(); }

    MemorySystemScope m_Memory;
    MemAllocFixed m_Records;
    TestSegmentSource m_Source;
    DlMallocState m_Heap;
};

bool IsAligned(const void* pointer, U32 alignment)
{
    return reinterpret_cast<std::uintptr_t>(pointer) % alignment == 0;
}

// Fills a block with a pattern that names it, and checks it back.
void Stamp(void* block, U32 size, U32 seed)
{
    U8* const bytes = static_cast<U8*>(block);
    for (U32 i = 0; i < size; ++i)
        bytes[i] = static_cast<U8>(seed + i * 7);
}

bool HasStamp(const void* block, U32 size, U32 seed)
{
    const U8* const bytes = static_cast<const U8*>(block);
    for (U32 i = 0; i < size; ++i)
    {
        if (bytes[i] != static_cast<U8>(seed + i * 7))
            return false;
    }
    return true;
}
} // namespace

TEST_F(DlMallocStateTest, ChunkSizeIsTheRequestPaddedWithItsHeadWord)
{
    struct Case
    {
        U32 request;
        U32 chunkSize;
    };
    const Case cases[] = {
        {0, 24}, {1, 24}, {20, 24}, {21, 32}, {100, 104}, {244, 248}, {245, 256}, {1000, 1008}, {102400, 102408},
    };
    for (const Case& c : cases)
    {
        void* const block = m_Heap.Malloc(c.request);
        ASSERT_NE(block, nullptr) << c.request;
        EXPECT_TRUE(IsAligned(block, 8)) << c.request;
        U32 overhead = 99;
        EXPECT_EQ(m_Heap.GetChunkSize(block, &overhead), c.chunkSize) << c.request;
        EXPECT_EQ(overhead, 4u) << c.request;
        // Every usable byte may be written.
        std::memset(block, 0xAB, c.chunkSize - overhead);
        EXPECT_TRUE(m_Heap.CheckIntegrity());
        m_Heap.Free(block);
        EXPECT_EQ(m_Heap.GetChunkSize(block, &overhead), 0u) << c.request;
        EXPECT_EQ(overhead, 0u);
    }
    EXPECT_TRUE(m_Heap.CheckIntegrity());
}

TEST_F(DlMallocStateTest, LargeRequestsGetAMappingOfTheirOwn)
{
    void* const fromSegment = m_Heap.Malloc(100 * 1024);
    ASSERT_EQ(m_Source.MapCalls().size(), 1u);
    EXPECT_EQ(m_Source.MapCalls()[0].size, 131072u);
    EXPECT_FALSE(m_Source.MapCalls()[0].topDown);

    void* const mapped = m_Heap.Malloc(300 * 1024);
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(m_Source.MapCalls().size(), 2u);
    EXPECT_EQ(m_Source.MapCalls()[1].size, 311296u); // 300 KB, its head and the page rounding
    EXPECT_TRUE(m_Source.MapCalls()[1].topDown);
    U32 overhead = 0;
    EXPECT_EQ(m_Heap.GetChunkSize(mapped, &overhead), 311296u);
    EXPECT_EQ(overhead, 8u);
    std::memset(mapped, 0x5A, 311296 - 8);
    EXPECT_EQ(Info().m_MappedCount, 1u);
    EXPECT_EQ(Info().m_Footprint, 131072u + 311296u);

    m_Heap.Free(mapped);
    EXPECT_EQ(m_Source.UnmapCount(), 1u);
    EXPECT_EQ(Info().m_MappedCount, 0u);
    EXPECT_EQ(Info().m_Footprint, 131072u);
    m_Heap.Free(fromSegment);
    EXPECT_EQ(Info().m_InUseCount, 0u);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
}

TEST_F(DlMallocStateTest, AWhollyFreeSegmentGoesBackAtOnceButTheFirstAndTheTops)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(m_Heap.Malloc(10000)); // about six segments of 64 KB
    const DlMallocInfo full = Info();
    EXPECT_GT(full.m_SegmentCount, 4u);
    const U32 firstSize = m_Heap.GetFirstSegment()->m_Size;

    for (void* block : blocks)
        m_Heap.Free(block);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    // The top's segment waits for the trim threshold, or Trim.
    EXPECT_EQ(Info().m_SegmentCount, 2u);
    EXPECT_EQ(Info().m_InUseCount, 0u);
    EXPECT_TRUE(m_Heap.Trim());
    EXPECT_EQ(Info().m_SegmentCount, 1u);
    EXPECT_EQ(Info().m_Footprint, firstSize);
    EXPECT_EQ(m_Source.LiveBytes(), firstSize);
}

TEST_F(DlMallocStateTest, ATopPastTheTrimThresholdGivesItsSegmentBack)
{
    m_Heap.Free(m_Heap.Malloc(100)); // the first segment
    void* const large = m_Heap.Malloc(200 * 1024);
    void* const next = m_Heap.Malloc(200 * 1024); // a new top segment
    EXPECT_EQ(Info().m_SegmentCount, 3u);
    m_Heap.Free(large); // its segment is wholly free: back at once
    EXPECT_EQ(Info().m_SegmentCount, 2u);
    m_Heap.Free(next); // the top keeps its 256 KB segment
    EXPECT_EQ(Info().m_SegmentCount, 2u);

    m_Heap.SetReleaseOnFree(true); // the trim threshold drops to the granularity
    void* const again = m_Heap.Malloc(100 * 1024);
    m_Heap.Free(again);
    EXPECT_EQ(Info().m_SegmentCount, 1u);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
}

TEST_F(DlMallocStateTest, WithoutReleaseOnFreeTrimGivesBackAllButTheFirstSegment)
{
    m_Heap.SetReleaseOnFree(false);
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(m_Heap.Malloc(10000));
    for (void* block : blocks)
        m_Heap.Free(block);
    const DlMallocInfo beforeTrim = Info();
    EXPECT_GT(beforeTrim.m_SegmentCount, 4u);
    EXPECT_EQ(beforeTrim.m_InUseCount, 0u);

    EXPECT_TRUE(m_Heap.Trim());
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    EXPECT_EQ(Info().m_SegmentCount, 1u);
    EXPECT_EQ(Info().m_Footprint, m_Heap.GetFirstSegment()->m_Size);
    EXPECT_FALSE(m_Heap.Trim());

    // What is left still serves.
    void* const block = m_Heap.Malloc(5000);
    EXPECT_NE(block, nullptr);
    m_Heap.Free(block);
}

TEST_F(DlMallocStateTest, ASegmentHoldingABlockStays)
{
    m_Heap.SetReleaseOnFree(false);
    std::vector<void*> blocks;
    for (int i = 0; i < 20; ++i)
        blocks.push_back(m_Heap.Malloc(10000));
    void* const kept = blocks[10];
    for (void* block : blocks)
    {
        if (block != kept)
            m_Heap.Free(block);
    }
    m_Heap.Trim();
    EXPECT_EQ(Info().m_SegmentCount, 2u);
    EXPECT_EQ(Info().m_InUseCount, 1u);
    m_Heap.Free(kept);
    m_Heap.Trim();
    EXPECT_EQ(Info().m_SegmentCount, 1u);
}

TEST_F(DlMallocStateTest, AFreeOfAPointerTheHeapNeverGaveIsReportedAndChangesNothing)
{
    void* const block = m_Heap.Malloc(64);
    const DlMallocInfo before = Info();
    std::vector<U8> foreign(64);
    alignas(8) U8 onStack[32] = {};
    struct Case
    {
        void* pointer;
        const char* condition;
    };
    const Case cases[] = {
        {foreign.data() + 16, "m_Source.Owns(pChunk)"},
        {onStack + 8, "m_Source.Owns(pChunk)"},
        {static_cast<U8*>(block) + 3, "m_Source.Owns(pChunk)"}, // misaligned
        {static_cast<U8*>(block) + 8, "pChunk->IsInUse()"},     // inside a block: its bytes are no head
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        m_Heap.Free(c.pointer);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
    }
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    EXPECT_EQ(Info().m_InUseCount, before.m_InUseCount);
    EXPECT_EQ(Info().m_FreeBytes, before.m_FreeBytes);
    m_Heap.Free(block);
}

TEST_F(DlMallocStateTest, ADoubleFreeIsReportedWhateverTheBlockMergedWith)
{
    // Neighbours in use, merged backward, merged forward, merged into the top,
    // and a mapped block.
    void* const a = m_Heap.Malloc(100);
    void* const b = m_Heap.Malloc(100);
    void* const c = m_Heap.Malloc(100);
    void* const d = m_Heap.Malloc(100);
    void* const e = m_Heap.Malloc(100);
    void* const mapped = m_Heap.Malloc(400000);
    void* const order[] = {b, c, a, e, mapped};
    for (void* block : order)
    {
        m_Heap.Free(block);
        RecordingAssertHandler recorder;
        const DlMallocInfo before = Info();
        m_Heap.Free(block);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_TRUE(recorder.Records()[0].condition == "pChunk->IsInUse()" ||
                    recorder.Records()[0].condition == "m_Source.Owns(pChunk)")
            << recorder.Records()[0].condition;
        EXPECT_TRUE(m_Heap.CheckIntegrity());
        EXPECT_EQ(Info().m_FreeBytes, before.m_FreeBytes);
    }
    m_Heap.Free(d);
    EXPECT_EQ(Info().m_InUseCount, 0u);
}

TEST_F(DlMallocStateTest, HugeRequestsFailCleanly)
{
    struct Case
    {
        U32 bytes;
        U32 alignment;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 8},
        {DlMallocState::MAX_REQUEST, 8},
        {DlMallocState::MAX_REQUEST - 1, 8},
        {0xFFFFFFFFu, 64},
        {0xFFFFF000u, 4096},
        {0x80000000u, 0x80000000u},
        {0xFFFFFFFFu - 4096, 16},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_Heap.Memalign(c.alignment, c.bytes), nullptr) << c.bytes << " " << c.alignment;
        for (const TestSegmentSource::MapCall& call : m_Source.MapCalls())
            EXPECT_GE(call.size, 4096u);
    }
    void* const block = m_Heap.Malloc(40);
    Stamp(block, 40, 3);
    EXPECT_EQ(m_Heap.Realloc(block, 0xFFFFFFF0u), nullptr);
    EXPECT_TRUE(HasStamp(block, 40, 3));
    m_Heap.Free(block);
    EXPECT_EQ(Info().m_InUseCount, 0u);
    EXPECT_EQ(Info().m_MappedCount, 0u);
}

TEST_F(DlMallocStateTest, RefusedPagesGiveNull)
{
    m_Source.RefuseNext(1);
    EXPECT_EQ(m_Heap.Malloc(100), nullptr);
    EXPECT_NE(m_Heap.Malloc(100), nullptr);

    // A refused mapping is tried once more, then a segment is asked for.
    m_Source.RefuseNext(2);
    const size_t callsBefore = m_Source.MapCalls().size();
    void* const large = m_Heap.Malloc(300 * 1024);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(m_Source.MapCalls().size(), callsBefore + 3);
    EXPECT_TRUE(m_Source.MapCalls()[callsBefore].topDown);
    EXPECT_TRUE(m_Source.MapCalls()[callsBefore + 1].topDown);
    EXPECT_FALSE(m_Source.MapCalls()[callsBefore + 2].topDown);
    U32 overhead = 0;
    m_Heap.GetChunkSize(large, &overhead);
    EXPECT_EQ(overhead, 4u);
    m_Heap.Free(large);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
}

TEST_F(DlMallocStateTest, ReallocKeepsTheBytes)
{
    struct Case
    {
        U32 from;
        U32 to;
    };
    const Case cases[] = {
        {16, 16}, {16, 200}, {200, 16}, {1000, 5000}, {5000, 100}, {100, 300000}, {300000, 500000}, {500000, 1000},
    };
    for (const Case& c : cases)
    {
        void* const block = m_Heap.Malloc(c.from);
        Stamp(block, c.from, c.from);
        void* const resized = m_Heap.Realloc(block, c.to);
        ASSERT_NE(resized, nullptr);
        EXPECT_TRUE(HasStamp(resized, std::min(c.from, c.to), c.from)) << c.from << " -> " << c.to;
        EXPECT_GE(m_Heap.GetChunkSize(resized, nullptr), c.to);
        EXPECT_TRUE(m_Heap.CheckIntegrity());
        m_Heap.Free(resized);
    }
    // A null block is a new one; a size of 0 frees.
    void* const block = m_Heap.Realloc(nullptr, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(m_Heap.GetChunkSize(block, nullptr), 48u);
    EXPECT_EQ(m_Heap.Realloc(block, 0), nullptr);
    EXPECT_EQ(Info().m_InUseCount, 0u);
}

TEST_F(DlMallocStateTest, ReallocGrowsInPlaceIntoWhatFollows)
{
    void* const block = m_Heap.Malloc(100);
    // The top follows.
    EXPECT_EQ(m_Heap.Realloc(block, 2000), block);
    void* const fence = m_Heap.Malloc(100);
    void* const after = m_Heap.Malloc(3000);
    void* const guard = m_Heap.Malloc(100);
    m_Heap.Free(after);
    // A free chunk follows now.
    EXPECT_EQ(m_Heap.Realloc(fence, 2500), fence);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    // Shrinking stays in place.
    EXPECT_EQ(m_Heap.Realloc(fence, 50), fence);
    EXPECT_EQ(m_Heap.GetChunkSize(fence, nullptr), 56u);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    m_Heap.Free(block);
    m_Heap.Free(fence);
    m_Heap.Free(guard);
    EXPECT_EQ(Info().m_InUseCount, 0u);
}

TEST_F(DlMallocStateTest, AlignedRequestsAreAlignedAndGiveBackTheirSlack)
{
    const U32 alignments[] = {16, 32, 64, 128, 4096, 65536};
    const U32 sizes[] = {1, 24, 100, 5000, 300000};
    std::vector<void*> blocks;
    for (U32 alignment : alignments)
    {
        for (U32 size : sizes)
        {
            void* const block = m_Heap.Memalign(alignment, size);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAligned(block, alignment)) << alignment << " " << size;
            EXPECT_GE(m_Heap.GetChunkSize(block, nullptr), size);
            std::memset(block, 0x11, size);
            blocks.push_back(block);
        }
    }
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    // Resizing an aligned block keeps the alignment.
    void* const resized = m_Heap.ReallocAligned(blocks[0], 100000, 256);
    ASSERT_NE(resized, nullptr);
    EXPECT_TRUE(IsAligned(resized, 256));
    blocks[0] = resized;
    for (void* block : blocks)
        m_Heap.Free(block);
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    EXPECT_EQ(Info().m_InUseCount, 0u);
    m_Heap.Trim();
    EXPECT_EQ(Info().m_SegmentCount, 1u);
}

TEST_F(DlMallocStateTest, RandomWorkKeepsEveryRule)
{
    std::mt19937 random(20240611);
    struct Live
    {
        void* block;
        U32 size;
        U32 seed;
    };
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step)
    {
        const U32 choice = random() % 100;
        if (choice < 55 || live.empty())
        {
            const U32 kind = random() % 100;
            const U32 size = kind < 70 ? random() % 256 : kind < 95 ? random() % 20000 : random() % 400000;
            const U32 alignment = random() % 10 == 0 ? 16u << (random() % 6) : 8u;
            void* const block = m_Heap.Memalign(alignment, size);
            ASSERT_NE(block, nullptr);
            ASSERT_TRUE(IsAligned(block, alignment));
            const U32 stamped = std::min(size, 64u);
            Stamp(block, stamped, static_cast<U32>(step));
            live.push_back({block, stamped, static_cast<U32>(step)});
        }
        else if (choice < 90)
        {
            const size_t index = random() % live.size();
            ASSERT_TRUE(HasStamp(live[index].block, live[index].size, live[index].seed)) << step;
            m_Heap.Free(live[index].block);
            live[index] = live.back();
            live.pop_back();
        }
        else
        {
            Live& item = live[random() % live.size()];
            const U32 size = random() % 30000;
            void* const resized = m_Heap.Realloc(item.block, size);
            if (size == 0)
            {
                item = live.back();
                live.pop_back();
                continue;
            }
            ASSERT_NE(resized, nullptr);
            item.size = std::min(item.size, size);
            ASSERT_TRUE(HasStamp(resized, item.size, item.seed)) << step;
            item.block = resized;
        }
        if (step % 1000 == 0)
        {
            ASSERT_TRUE(m_Heap.CheckIntegrity()) << step;
        }
    }
    for (const Live& item : live)
        m_Heap.Free(item.block);
    ASSERT_TRUE(m_Heap.CheckIntegrity());
    m_Heap.Trim();
    EXPECT_EQ(Info().m_InUseCount, 0u);
    EXPECT_EQ(Info().m_SegmentCount, 1u);
    EXPECT_EQ(Info().m_MappedCount, 0u);
    EXPECT_EQ(m_Source.LiveBytes(), Info().m_Footprint);
}
