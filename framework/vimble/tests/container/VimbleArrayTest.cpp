#include "vimble/container/VimbleArray.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

TEST(VimbleArrayTest, AllocatesUnderTheFrameworkArrayTag)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingMemoryHook hook;
    Vimble::VimbleArray<int> array;
    EXPECT_STREQ(array.GetTag(), "Vimble::VimbleArray");
    array.Resize(4, 9);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleArray");
    EXPECT_EQ(hook.Calls()[0].size, 4 * sizeof(int));
    EXPECT_EQ(array[3], 9);
}
