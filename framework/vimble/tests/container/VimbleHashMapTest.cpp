#include "vimble/container/VimbleHashMap.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleHashMapTest, TakesItsBucketCountAndTagsItsNodesAsAHashMapItem)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleHashMap<U32, void*> map(11);
    EXPECT_EQ(map.GetBucketCount(), 11u);
    EXPECT_STREQ(map.GetTag(), "Vimble::VimbleHashMapItem");
    EXPECT_TRUE(hook.Calls().empty());
    map.Set(4, nullptr);
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacHashMap");
    EXPECT_EQ(hook.Calls()[0].size, 11 * sizeof(void*));
    EXPECT_EQ(hook.Calls()[1].tag, "Vimble::VimbleHashMapItem");
    const VimbleHashMap<U32, void*> byDefault;
    EXPECT_EQ(byDefault.GetBucketCount(), 37u);
}

TEST(VimbleHashMapTest, ZeroBucketsAreReported)
{
    MemorySystemScope memory;
    RecordingAssertHandler asserts;
    const VimbleHashMap<U32, int> map(0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].message, "Hash size can't be 0");
}
