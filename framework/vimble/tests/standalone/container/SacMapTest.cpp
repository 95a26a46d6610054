#include "standalone/container/SacMap.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Map = SacMap<U32, std::string, IsLessThanFunctor<U32>, VimbleDefaultContainerInterface>;
using Entries = std::vector<std::pair<U32, std::string>>;

Entries EntriesOf(const Map& map)
{
    Entries entries;
    for (Map::ConstIterator it = map.Begin(); it != map.End(); ++it)
        entries.emplace_back(it->m_First, it->m_Second);
    return entries;
}
} // namespace

TEST(SacMapTest, KeysRunInAscendingUnsignedOrderAndAPresentKeyKeepsItsValue)
{
    struct Case
    {
        Entries inserted;
        Entries expected;
    };
    const Case cases[] = {
        {{{5, "e"}, {1, "a"}, {3, "c"}}, {{1, "a"}, {3, "c"}, {5, "e"}}},
        {{{0x80000000u, "high"}, {1, "one"}, {0xFFFFFFFFu, "top"}, {0, "zero"}},
         {{0, "zero"}, {1, "one"}, {0x80000000u, "high"}, {0xFFFFFFFFu, "top"}}},
        {{{2, "first"}, {2, "second"}, {1, "x"}}, {{1, "x"}, {2, "first"}}},
    };
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        Map map;
        for (const auto& [key, value] : c.inserted)
            map.Insert(key, value);
        EXPECT_EQ(EntriesOf(map), c.expected);
        EXPECT_EQ(map.Size(), c.expected.size());
    }
}

TEST(SacMapTest, InsertingAPresentKeyAnswersTheElementThereWithoutAllocating)
{
    MemorySystemScope memory;
    Map map;
    EXPECT_STREQ(map.GetTag(), "Vimble::SacMapItem");
    const Map::InsertResult first = map.Insert(4, "four");
    ASSERT_TRUE(first.m_Second);
    RecordingMemoryHook hook;
    const Map::InsertResult again = map.Insert(4, "vier");
    EXPECT_FALSE(again.m_Second);
    EXPECT_EQ(again.m_First, first.m_First);
    EXPECT_EQ(again.m_First->m_Second, "four");
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(SacMapTest, TheSubscriptInsertsADefaultValueForAMissingKey)
{
    MemorySystemScope memory;
    SacMap<U32, int*, IsLessThanFunctor<U32>, VimbleDefaultContainerInterface> map;
    int target = 0;
    EXPECT_EQ(map[7], nullptr);
    EXPECT_EQ(map.Size(), 1u);
    map[7] = &target;
    int*& stored = map[7];
    EXPECT_EQ(stored, &target);
    EXPECT_EQ(&stored, &map.Find(7)->m_Second);
    EXPECT_EQ(map.Size(), 1u);
}

TEST(SacMapTest, TheCheckedLookupReportsAMissingKeyWithTheBareCondition)
{
    MemorySystemScope memory;
    Map map;
    map.Insert(1, "one");
    EXPECT_EQ(map.At(1), "one");
    RecordingAssertHandler asserts;
    EXPECT_EQ(map.At(2), "");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].message, "");
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "one"}}));
}

TEST(SacMapTest, ErasingAKeyRemovesItsElement)
{
    MemorySystemScope memory;
    Map map;
    for (U32 key : {3u, 1u, 2u})
        map.Insert(key, std::to_string(key));
    EXPECT_EQ(map.Erase(2u), 1u);
    EXPECT_EQ(map.Erase(2u), 0u);
    EXPECT_EQ(map.Find(2), map.End());
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "1"}, {3, "3"}}));
}

TEST(SacMapTest, TheSubscriptWithoutMemoryReportsAndLeavesTheMapUnchanged)
{
    MemorySystemScope memory;
    VimbleTest::RecordingAllocator refusing;
    Map map;
    map.Insert(1, "one");
    map.GetInterface().SetAllocator(&refusing);
    refusing.FailNext(1);
    RecordingAssertHandler asserts;
    map[2] = "lost";
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "one"}}));
}
