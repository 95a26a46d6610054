#include "vimble/container/VimbleStack.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleStackTest, ADefaultStackAllocatesNothingAndItsBlockCarriesTheStackTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleStack<int> stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_STREQ(stack.GetTag(), "Vimble::VimbleStackItem");
    EXPECT_FALSE(stack.Pop());
    EXPECT_TRUE(hook.Calls().empty());
    stack.Push(5);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleStackItem");
    EXPECT_STREQ(VimbleStack<int>(stack).GetTag(), "Vimble::SacStackItem");
}
