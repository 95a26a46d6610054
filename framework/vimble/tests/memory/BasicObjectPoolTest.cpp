#include "vimble/memory/BasicObjectPool.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/thread/SpinLock.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
struct Record
{
    U32 m_Words[3];
};

using Pool = BasicObjectPool<Record, VimbleDefaultContainerInterface, SpinLock>;

constexpr const char* BlockHeaderCheck =
    "((BlockHeader*)(((U8*)object)-sizeof(BlockHeader)))->m_safety == BlockHeader::Val";

// Segment allocations seen by hook.
size_t SegmentAllocations(const RecordingMemoryHook& hook)
{
    size_t count = 0;
    for (const VimbleTest::HookCall& call : hook.Calls())
        count += call.slot != "Free" && call.tag == "Vimble::pool_segment";
    return count;
}

std::vector<Record*> AllocMany(Pool& pool, U32 count)
{
    std::vector<Record*> records;
    for (U32 index = 0; index < count; ++index)
    {
        Record* record = nullptr;
        pool.Alloc(record);
        records.push_back(record);
    }
    return records;
}

void FreeAll(Pool& pool, const std::vector<Record*>& records)
{
    for (Record* record : records)
        pool.Free(record);
}
} // namespace

TEST(BasicObjectPoolTest, InitRoundsTheMaximumToWholeSegmentsAndCreatesItsShareAtOnce)
{
    struct Case
    {
        U32 perSegment;
        U32 maximum;
        F32 ratio;
        U32 extra;
        U32 objectCountsInSegment;
        U32 maxSegmentCount;
        U32 segmentsCreated;
        U32 releaseThreshold;
        U32 objectSize;
    };
    const Case cases[] = {
        {16, Pool::Unlimited, 0.33f, 0, 16, 0xFFFFFFFFu / 16, 0, 9, 12},
        {4, 10, 1.0f, 0, 4, 3, 3, 2, 12},
        {4, 10, 0.5f, 0, 4, 3, 2, 2, 12},
        {8, 8, 0.0f, 0, 8, 1, 0, 4, 12},
        {5, 7, 1.0f, 0, 5, 2, 2, 3, 12},
        {2, 3, 0.0f, 20, 2, 2, 0, 1, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.perSegment << " " << c.maximum << " " << c.ratio);
        MemorySystemScope memory;
        RecordingMemoryHook hook;
        Pool pool;
        EXPECT_TRUE(pool.Init(c.perSegment, c.maximum, c.ratio, c.extra));
        EXPECT_EQ(pool.GetObjectCountsInSegment(), c.objectCountsInSegment);
        EXPECT_EQ(pool.GetMaxSegmentCount(), c.maxSegmentCount);
        EXPECT_EQ(pool.GetSegmentCount(), c.segmentsCreated);
        EXPECT_EQ(SegmentAllocations(hook), c.segmentsCreated);
        EXPECT_EQ(pool.GetFreeObjectCount(), c.segmentsCreated * c.objectCountsInSegment);
        EXPECT_EQ(pool.GetReleaseThreshold(), c.releaseThreshold);
        EXPECT_EQ(pool.GetObjectSize(), c.objectSize);
    }
}

TEST(BasicObjectPoolTest, InitRefusesBadArgumentsAndAPoolInUse)
{
    MemorySystemScope memory;
    Pool pool;
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(pool.Init(1, 10, 0.0f, 0));
        EXPECT_FALSE(pool.Init(8, 4, 0.0f, 0));
        EXPECT_FALSE(pool.Init(4, 10, 1.5f, 0));
        EXPECT_EQ(recorder.Count(), 3u);
        EXPECT_TRUE(recorder.Saw("objectCountPerSegment <= maximumNumberOfObjectInPool && objectCountPerSegment >= 2 "
                                 "&& initialyCreatedRatio >= 0.0f && initialyCreatedRatio <= 1.0f"));
    }
    Record* record = nullptr;
    pool.Alloc(record);
    EXPECT_EQ(record, nullptr); // never sized

    ASSERT_TRUE(pool.Init(4, 8, 0.0f, 0));
    pool.Alloc(record);
    ASSERT_NE(record, nullptr);
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(pool.Init(4, 8, 0.0f, 0));
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_segmentCount == 0"}));
    }
    pool.Free(record);
}

TEST(BasicObjectPoolTest, TheFirstAllocCreatesOneSegmentAndHandsOutItsLastBlockFirst)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool;
    pool.Init(16, Pool::Unlimited, 0.33f, 0);
    EXPECT_EQ(SegmentAllocations(hook), 0u);

    const std::vector<Record*> records = AllocMany(pool, 2);
    EXPECT_EQ(SegmentAllocations(hook), 1u);
    EXPECT_EQ(pool.GetSegmentCount(), 1u);
    EXPECT_EQ(pool.GetFreeObjectCount(), 14u);
    EXPECT_EQ(pool.GetUsedCount(), 2u);
    // Blocks of 8 header bytes and 16 slot bytes, from the last one down.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records[0]) - reinterpret_cast<std::uintptr_t>(records[1]), 24u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records[0]) % 8, 0u);
    FreeAll(pool, records);
}

TEST(BasicObjectPoolTest, APoolAtItsMaximumAnswersNull)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool;
    pool.Init(4, 10, 1.0f, 0);
    std::vector<Record*> records = AllocMany(pool, 12);
    EXPECT_EQ(std::set<Record*>(records.begin(), records.end()).size(), 12u);
    Record* extra = reinterpret_cast<Record*>(&hook);
    pool.Alloc(extra);
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(SegmentAllocations(hook), 3u);
    EXPECT_EQ(pool.GetHighWaterMark(), 12u);

    pool.Free(records.back());
    records.pop_back();
    Record* again = nullptr;
    pool.Alloc(again);
    EXPECT_NE(again, nullptr);
    records.push_back(again);
    FreeAll(pool, records);
    EXPECT_EQ(pool.GetUsedCount(), 0u);
    EXPECT_EQ(pool.GetHighWaterMark(), 12u);
}

TEST(BasicObjectPoolTest, ASingleSegmentPoolHoldsTheWholeMaximum)
{
    MemorySystemScope memory;
    Pool pool;
    pool.Init(8, 8, 0.0f, 0);
    const std::vector<Record*> records = AllocMany(pool, 8);
    EXPECT_EQ(pool.GetSegmentCount(), 1u);
    Record* ninth = nullptr;
    pool.Alloc(ninth);
    EXPECT_EQ(ninth, nullptr);
    FreeAll(pool, records);
}

TEST(BasicObjectPoolTest, AnEntirelyFreeSegmentBecomesTheSpareAndComesBackWithoutAllocation)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool;
    pool.Init(16, Pool::Unlimited, 0.33f, 0);
    FreeAll(pool, AllocMany(pool, 16));
    EXPECT_EQ(pool.GetSegmentCount(), 0u);
    EXPECT_EQ(pool.GetFreeObjectCount(), 0u);
    EXPECT_TRUE(pool.HasSpareSegment());

    Record* record = nullptr;
    pool.Alloc(record);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(SegmentAllocations(hook), 1u);
    EXPECT_EQ(pool.GetSegmentCount(), 1u);
    EXPECT_FALSE(pool.HasSpareSegment());
    pool.Free(record);
}

// With a spare kept, a segment freed past 60 % of its slots gives the spare back.
TEST(BasicObjectPoolTest, TheSpareGoesOnceAnotherSegmentIsMostlyFree)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool;
    pool.Init(4, Pool::Unlimited, 0.0f, 0);
    std::vector<Record*> first = AllocMany(pool, 4);
    std::vector<Record*> second = AllocMany(pool, 4);
    FreeAll(pool, first);
    EXPECT_TRUE(pool.HasSpareSegment());
    EXPECT_EQ(pool.GetSegmentCount(), 1u);

    pool.Free(second[0]);
    pool.Free(second[1]);
    EXPECT_TRUE(pool.HasSpareSegment()); // 2 free: not above the threshold 2
    pool.Free(second[2]);
    EXPECT_FALSE(pool.HasSpareSegment());
    EXPECT_EQ(hook.Calls().back().slot, "Free");

    pool.Free(second[3]);
    EXPECT_TRUE(pool.HasSpareSegment());
    EXPECT_EQ(pool.GetSegmentCount(), 0u);
}

TEST(BasicObjectPoolTest, ForeignPointersAndSecondFreesAreReportedAndLeftAlone)
{
    MemorySystemScope memory;
    Pool pool;
    pool.Init(4, Pool::Unlimited, 0.0f, 0);
    std::vector<Record*> records = AllocMany(pool, 2);

    alignas(8) U8 foreign[64] = {};
    struct Case
    {
        Record* object;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, "object / "},
        {reinterpret_cast<Record*>(foreign + 16), std::string(BlockHeaderCheck) + " / "},
        {reinterpret_cast<Record*>(foreign + 13), std::string(BlockHeaderCheck) + " / "},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        pool.Free(c.object);
        EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{c.expected});
    }
    EXPECT_EQ(std::vector<U8>(foreign, foreign + 64), std::vector<U8>(64, 0));

    pool.Free(records[0]);
    {
        RecordingAssertHandler recorder;
        pool.Free(records[0]);
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{"(header.m_index & BlockHeader::FreeMark) == 0 / Object freed twice"}));
    }
    EXPECT_EQ(pool.GetUsedCount(), 1u);
    EXPECT_EQ(pool.GetFreeObjectCount(), 3u);
    pool.Free(records[1]);
}

TEST(BasicObjectPoolTest, ASegmentThatCannotBeAllocatedGivesNull)
{
    MemorySystemScope memory;
    VimbleTest::RecordingAllocator failing;
    Pool pool;
    pool.SetAllocator(&failing);
    pool.Init(4, Pool::Unlimited, 0.0f, 0);
    failing.FailNext(1);
    Record* record = reinterpret_cast<Record*>(&failing);
    {
        RecordingAssertHandler recorder;
        pool.Alloc(record);
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"segment", "Valid"}));
    }
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(pool.GetSegmentCount(), 0u);
}

TEST(BasicObjectPoolTest, ClearWithoutForceNeedsEverySlotBack)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool;
    pool.Init(4, Pool::Unlimited, 0.0f, 0);
    std::vector<Record*> records = AllocMany(pool, 6);
    {
        RecordingAssertHandler recorder;
        pool.Clear(false);
        EXPECT_EQ(recorder.Conditions(),
                  (std::vector<std::string>{"m_freeObjectCount == (m_segmentCount * m_objectCountsInSegment)"}));
    }
    EXPECT_EQ(pool.GetSegmentCount(), 2u);
    FreeAll(pool, records);

    records = AllocMany(pool, 5);
    pool.Clear(true);
    EXPECT_EQ(pool.GetSegmentCount(), 0u);
    EXPECT_EQ(pool.GetFreeObjectCount(), 0u);
    EXPECT_EQ(pool.GetUsedCount(), 0u);
    EXPECT_FALSE(pool.HasSpareSegment());
    size_t frees = 0;
    for (const VimbleTest::HookCall& call : hook.Calls())
        frees += call.slot == "Free";
    EXPECT_EQ(frees, SegmentAllocations(hook));

    Record* record = nullptr;
    pool.Alloc(record);
    EXPECT_NE(record, nullptr);
    pool.Free(record);
}

// Threads take and return slots through the spin lock, marking each slot and
// checking the mark before its return: a slot handed to two threads at once
// would show.
TEST(BasicObjectPoolTest, ThreadsTakeAndReturnSlotsWithoutSharingOne)
{
    MemorySystemScope memory;
    constexpr U32 ThreadCount = 8;
    constexpr U32 Rounds = 20000;
    Pool pool;
    pool.Init(4, Pool::Unlimited, 0.0f, 0);
    std::latch start(ThreadCount);
    std::vector<std::thread> threads;
    std::vector<U32> failures(ThreadCount, 0);
    for (U32 thread = 0; thread < ThreadCount; ++thread)
        threads.emplace_back(
            [&, thread]
            {
                start.arrive_and_wait();
                for (U32 round = 0; round < Rounds; ++round)
                {
                    Record* held[2] = {};
                    for (U32 index = 0; index < 2; ++index)
                    {
                        pool.Alloc(held[index]);
                        if (!held[index])
                            return;
                        held[index]->m_Words[0] = thread;
                        held[index]->m_Words[1] = round;
                    }
                    for (Record* record : held)
                    {
                        failures[thread] += record->m_Words[0] != thread || record->m_Words[1] != round;
                        pool.Free(record);
                    }
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<U32>(ThreadCount, 0));
    EXPECT_EQ(pool.GetUsedCount(), 0u);
    EXPECT_LE(pool.GetHighWaterMark(), 2 * ThreadCount);
}
