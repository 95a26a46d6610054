#include "vimble/container/VimbleSet.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleSetTest, KeepsUniqueKeysInOrderInNodesTaggedAsASetItem)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleSet<U32> set;
    EXPECT_STREQ(set.GetTag(), "Vimble::VimbleSetItem");
    EXPECT_TRUE(hook.Calls().empty());
    for (U32 key : {9u, 0xF0000000u, 3u, 9u})
        set.Insert(key);
    std::vector<U32> keys;
    for (VimbleSet<U32>::ConstIterator it = set.Begin(); it != set.End(); ++it)
        keys.push_back(*it);
    EXPECT_EQ(keys, (std::vector<U32>{3u, 9u, 0xF0000000u}));
    ASSERT_EQ(hook.Calls().size(), 3u);
    for (const VimbleTest::HookCall& call : hook.Calls())
        EXPECT_EQ(call.tag, "Vimble::VimbleSetItem");
}
