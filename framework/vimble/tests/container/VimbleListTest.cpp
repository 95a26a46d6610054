#include "vimble/container/VimbleList.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleListTest, ADefaultListAllocatesNothingAndItsNodesCarryTheListTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleList<int> list;
    EXPECT_TRUE(list.Empty());
    EXPECT_STREQ(list.GetTag(), "Vimble::VimbleListItem");
    EXPECT_TRUE(hook.Calls().empty());
    list.Resize(3, 7);
    ASSERT_EQ(hook.Calls().size(), 3u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleListItem");
    const VimbleList<int> copy(list);
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacListItem");
    EXPECT_EQ(copy.Size(), 3u);
}
