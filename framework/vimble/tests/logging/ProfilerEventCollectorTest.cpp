#include "vimble/logging/ProfilerEventCollector.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

using namespace Vimble;
using Vimble::EventProfiler::ProfilerEvent;
using Vimble::EventProfiler::ProfilerEventCollector;

namespace
{
class ProfilerEventCollectorTest : public testing::Test
{
protected:
    static MemInterface* Allocator() { return MemDefaultAllocator::GetInstance(); }

    VimbleTest::MemorySystemScope m_Memory;
};

TEST_F(ProfilerEventCollectorTest, RecordsInTurnAndTellsWhenItHasWrapped)
{
    struct Case
    {
        U64 firstParam;
        U64 wrappedStart;
    };
    const Case cases[] = {
        {25, 25},                         // a complete event ending later
        {5, 10},                          // an end before its start is not later
        {ProfilerEvent::BeginMarker, 10}, // markers are not times
        {ProfilerEvent::EndMarker, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstParam);
        ProfilerEventCollector collector(4, ProfilerEventCollector::CLASS_TASKS, "Tasks", Allocator());
        EXPECT_EQ(collector.CountLeadingEvents(), 0u);
        ProfilerEvent* const pFirst = collector.Record(7, "first", 10, c.firstParam, "a.cpp@1");
        ASSERT_EQ(pFirst, &collector.GetSlot(0));
        EXPECT_EQ(pFirst->m_ThreadId, 7u);
        EXPECT_STREQ(pFirst->m_pName, "first");
        for (U64 i = 1; i < 4; ++i)
            collector.Record(7, "next", 10 + i, 20 + i, "a.cpp@2");
        EXPECT_FALSE(collector.HasWrapped());
        EXPECT_EQ(collector.CountLeadingEvents(), 4u);

        ProfilerEvent* const pFifth = collector.Record(8, "fifth", 50, 60, "a.cpp@3");
        EXPECT_EQ(pFifth, pFirst);
        EXPECT_EQ(collector.GetWriteCount(), 5u);
        EXPECT_TRUE(collector.HasWrapped());
        EXPECT_EQ(collector.GetWrappedStart(), c.wrappedStart);
    }
}

TEST_F(ProfilerEventCollectorTest, ClearEmptiesEverySlot)
{
    ProfilerEventCollector collector(3, ProfilerEventCollector::CLASS_EVENTS, "Events", Allocator());
    for (U64 i = 0; i < 5; ++i)
        collector.Record(1, "e", i, i + 1, "f");
    collector.Clear();
    EXPECT_EQ(collector.GetWriteCount(), 0u);
    EXPECT_FALSE(collector.HasWrapped());
    EXPECT_EQ(collector.CountLeadingEvents(), 0u);
    for (U32 slot = 0; slot < 3; ++slot)
    {
        const ProfilerEvent& event = collector.GetSlot(slot);
        EXPECT_TRUE(event.IsEmpty());
        const auto* const pBytes = reinterpret_cast<const U8*>(&event);
        for (size_t i = 0; i < sizeof event; ++i)
            ASSERT_EQ(pBytes[i], 0xFF);
    }
}

TEST_F(ProfilerEventCollectorTest, ThreadsRecordingTogetherEachGetTheirOwnSlots)
{
    constexpr U32 ThreadCount = 8;
    constexpr U32 PerThread = 2000;
    ProfilerEventCollector collector(ThreadCount * PerThread, ProfilerEventCollector::CLASS_TASKS, "Tasks",
                                     Allocator());
    std::vector<std::thread> threads;
    for (U32 t = 0; t < ThreadCount; ++t)
    {
        threads.emplace_back(
            [&collector, t]
            {
                for (U32 i = 0; i < PerThread; ++i)
                    collector.Record(100 + t, "work", i, i + 1, "w.cpp@9");
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(collector.GetWriteCount(), ThreadCount * PerThread);
    EXPECT_EQ(collector.CountLeadingEvents(), ThreadCount * PerThread);
    EXPECT_FALSE(collector.HasWrapped());
    std::map<U32, std::vector<bool>> seen;
    for (U32 slot = 0; slot < ThreadCount * PerThread; ++slot)
    {
        const ProfilerEvent& event = collector.GetSlot(slot);
        std::vector<bool>& starts = seen[event.m_ThreadId];
        starts.resize(PerThread);
        ASSERT_LT(event.m_Start, PerThread);
        EXPECT_FALSE(starts[event.m_Start]);
        starts[event.m_Start] = true;
    }
    ASSERT_EQ(seen.size(), ThreadCount);
    for (const auto& [threadId, starts] : seen)
        EXPECT_EQ(std::count(starts.begin(), starts.end(), true), static_cast<long>(PerThread)) << threadId;
}

TEST_F(ProfilerEventCollectorTest, ACollectorHoldsAtLeastOneEvent)
{
    VimbleTest::RecordingAssertHandler asserts;
    ProfilerEventCollector collector(0, ProfilerEventCollector::CLASS_RACES, "Races", Allocator());
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(collector.GetCapacity(), 1u);
    collector.Record(1, "a", 1, 2, "f");
    collector.Record(1, "b", 3, 4, "f");
    EXPECT_STREQ(collector.GetSlot(0).m_pName, "b");
    EXPECT_TRUE(collector.HasWrapped());
}
} // namespace
