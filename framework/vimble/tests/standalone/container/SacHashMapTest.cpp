#include "standalone/container/SacHashMap.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using HashMap = SacHashMap<U32, std::string, SacHashFunctor<U32>, VimbleDefaultContainerInterface>;
using Entries = std::vector<std::pair<U32, std::string>>;

// Buckets in index order, each chain from its head.
Entries EntriesOf(HashMap& map)
{
    Entries entries;
    map.ForEach([&](const U32& key, std::string& value) { entries.emplace_back(key, value); });
    return entries;
}
} // namespace

TEST(SacHashMapTest, ANeverFilledMapAllocatesNothing)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    {
        HashMap map;
        EXPECT_EQ(map.GetBucketCount(), 37u);
        EXPECT_EQ(map.Find(5), nullptr);
        EXPECT_FALSE(map.Remove(5));
        map.Clear();
        EXPECT_TRUE(map.Empty());
    }
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(SacHashMapTest, TheFirstSetAllocatesTheBucketArrayThenANode)
{
    struct Case
    {
        const char* held;
        const char* nodeTag;
    };
    const Case cases[] = {{nullptr, "Vimble::HashMapItem"}, {"Test::Entries", "Test::Entries"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nodeTag);
        MemorySystemScope memory;
        RecordingMemoryHook hook;
        {
            HashMap map(37, c.held);
            map.Set(5, "five");
            map.Set(6, "six");
            ASSERT_EQ(hook.Calls().size(), 3u);
            EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacHashMap");
            EXPECT_EQ(hook.Calls()[0].size, 37 * sizeof(void*));
            EXPECT_EQ(hook.Calls()[1].tag, c.nodeTag);
            EXPECT_EQ(hook.Calls()[2].tag, c.nodeTag);
            map.Clear();
            EXPECT_EQ(hook.Calls().size(), 5u); // the two nodes; the bucket array stays
        }
        EXPECT_EQ(hook.Calls().size(), 6u);
    }
}

TEST(SacHashMapTest, KeysOfOneBucketChainNewestFirst)
{
    MemorySystemScope memory;
    HashMap map;
    map.Set(5, "five");
    map.Set(42, "forty-two");
    map.Set(1, "one");
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "one"}, {42, "forty-two"}, {5, "five"}}));
    EXPECT_EQ(*map.Find(5), "five");
    EXPECT_EQ(*map.Find(42), "forty-two");
    EXPECT_EQ(map.Find(79), nullptr); // same bucket, absent
}

TEST(SacHashMapTest, SettingAPresentKeyKeepsTheCountTheChainAndTheAddress)
{
    MemorySystemScope memory;
    HashMap map;
    std::string* const five = map.Set(5, "five");
    map.Set(42, "forty-two");
    RecordingMemoryHook hook;
    EXPECT_EQ(map.Set(5, "FIVE"), five);
    EXPECT_EQ(*five, "FIVE");
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_EQ(EntriesOf(map), (Entries{{42, "forty-two"}, {5, "FIVE"}}));
    EXPECT_EQ(map.Set(5, *five), five); // its own value
    EXPECT_EQ(*five, "FIVE");
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(SacHashMapTest, KeepsWorkingWithFarMoreEntriesThanBuckets)
{
    MemorySystemScope memory;
    HashMap map;
    std::map<U32, std::string> expected;
    for (U32 index = 0; index < 5000; ++index)
    {
        const U32 key = index * 2654435761u;
        map.Set(key, std::to_string(index));
        expected[key] = std::to_string(index);
    }
    for (U32 index = 0; index < 5000; index += 2)
    {
        const U32 key = index * 2654435761u;
        EXPECT_TRUE(map.Remove(key));
        expected.erase(key);
    }
    EXPECT_EQ(map.GetBucketCount(), 37u);
    EXPECT_EQ(map.Size(), expected.size());
    for (const auto& [key, value] : expected)
    {
        const std::string* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value);
    }
    const Entries visited = EntriesOf(map);
    const std::map<U32, std::string> visitedByKey(visited.begin(), visited.end());
    EXPECT_EQ(visitedByKey, expected);
    EXPECT_EQ(visited.size(), expected.size());
}

TEST(SacHashMapTest, ZeroBucketsAreReportedAndTheMapStillWorks)
{
    MemorySystemScope memory;
    RecordingAssertHandler asserts;
    HashMap map(0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Hash size can't be 0");
    EXPECT_EQ(map.GetBucketCount(), 1u);
    map.Set(3, "three");
    map.Set(4, "four");
    EXPECT_EQ(*map.Find(3), "three");
    EXPECT_EQ(EntriesOf(map), (Entries{{4, "four"}, {3, "three"}}));
}

TEST(SacHashMapTest, ABlockThatCannotBeAllocatedIsReportedAndChangesNothing)
{
    MemorySystemScope memory;
    VimbleTest::RecordingAllocator refusing;
    HashMap map;
    struct Case
    {
        const char* what;
        U32 key;
    };
    const Case cases[] = {{"the bucket array", 1}, {"a node", 38}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        map.GetInterface().SetAllocator(&refusing);
        refusing.FailNext(1);
        RecordingAssertHandler asserts;
        EXPECT_EQ(map.Set(c.key, "lost"), nullptr);
        EXPECT_EQ(map.Find(c.key), nullptr);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");

        // The blocks that are kept come from the default allocator.
        map.GetInterface().SetAllocator(memory.Default());
        ASSERT_NE(map.Set(2, "two"), nullptr);
        EXPECT_EQ(EntriesOf(map), (Entries{{2, "two"}}));
    }
}

TEST(SacHashMapTest, WideTextKeysMatchByTheirCharacters)
{
    MemorySystemScope memory;
    SacHashMap<const WChar*, int, SacHashFunctor<const WChar*>, VimbleDefaultContainerInterface> map;
    const WChar first[] = u"deck";
    const WChar second[] = u"deck";
    map.Set(first, 1);
    EXPECT_EQ(*map.Set(second, 2), 2);
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(*map.Find(u"deck"), 2);
    EXPECT_EQ(map.Find(u"dec"), nullptr);
    EXPECT_TRUE(map.Remove(first));
    EXPECT_TRUE(map.Empty());
}
