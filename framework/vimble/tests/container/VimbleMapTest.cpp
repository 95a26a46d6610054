#include "vimble/container/VimbleMap.h"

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
using Map = VimbleMap<U32, std::string>;
using Entries = std::vector<std::pair<U32, std::string>>;

Entries EntriesOf(const Map& map)
{
    Entries entries;
    for (Map::ConstIterator it = map.Begin(); it != map.End(); ++it)
        entries.emplace_back(it->m_First, it->m_Second);
    return entries;
}
} // namespace

TEST(VimbleMapTest, ADefaultMapIsEmptyAllocatesNothingAndHoldsTheMapTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    const Map map;
    EXPECT_TRUE(map.Empty());
    EXPECT_STREQ(map.GetTag(), "Vimble::VimbleMapItem");
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(VimbleMapTest, NodesCarryTheMapTagAndACopysCarryTheTreeCopyTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Map map;
    map.Insert(2, "two");
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleMapItem");

    const Map copy(map);
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[1].tag, "Vimble::SacRBTreeItem");
    EXPECT_EQ(hook.Calls()[1].allocator, hook.Calls()[0].allocator);
    EXPECT_EQ(EntriesOf(copy), (Entries{{2, "two"}}));
}

TEST(VimbleMapTest, APresentKeyLeavesTheMapUnchanged)
{
    MemorySystemScope memory;
    Map map;
    const Map::InsertResult first = map.Insert(2, "two");
    const Map::InsertResult again = map.Insert(2, "zwei");
    EXPECT_FALSE(again.m_Second);
    EXPECT_EQ(again.m_First, first.m_First);
    EXPECT_EQ(EntriesOf(map), (Entries{{2, "two"}}));
}

TEST(VimbleMapTest, TheCheckedAccessorReportsAMissingKeyWithTheContainerCondition)
{
    MemorySystemScope memory;
    Map map;
    map[1] = "one";
    RecordingAssertHandler asserts;
    EXPECT_EQ(map.At(3), "");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].file, VimbleDefaultContainerInterface::File);
    EXPECT_EQ(map.Size(), 1u);
}

TEST(VimbleMapTest, ANodeThatCannotBeAllocatedIsReportedAndChangesNothing)
{
    MemorySystemScope memory;
    VimbleTest::RecordingAllocator refusing;
    Map map;
    map.Insert(1, "one");
    map.GetInterface().SetAllocator(&refusing);
    refusing.FailNext(2);
    RecordingAssertHandler asserts;
    const Map::InsertResult result = map.Insert(2, "two");
    EXPECT_FALSE(result.m_Second);
    EXPECT_EQ(result.m_First, map.End());
    Map copy;
    copy.GetInterface().SetAllocator(&refusing);
    copy = map;
    EXPECT_TRUE(copy.Empty());
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
    EXPECT_EQ(asserts.Records()[1].message, "Allocation failed");
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "one"}}));
}
