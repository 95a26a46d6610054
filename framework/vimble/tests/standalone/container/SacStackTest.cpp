#include "standalone/container/SacStack.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Stack = SacStack<std::string, VimbleDefaultContainerInterface>;
}

TEST(SacStackTest, PushAndPopWorkAtTheTop)
{
    MemorySystemScope memory;
    Stack stack;
    EXPECT_FALSE(stack.Pop());
    for (const char* text : {"a", "b", "c", "d", "e"})
        stack.Push(text);
    EXPECT_EQ(stack.GetCapacity(), 6u);
    EXPECT_EQ(stack.Top(), "e");
    EXPECT_EQ(stack[0], "a");
    EXPECT_TRUE(stack.Pop());
    EXPECT_EQ(stack.Top(), "d");
    EXPECT_EQ(stack.Size(), 4u);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetCapacity(), 6u);
}

TEST(SacStackTest, IndicesOutsideTheStackAreReported)
{
    MemorySystemScope memory;
    Stack stack;
    RecordingAssertHandler asserts;
    EXPECT_EQ(stack.Top(), "");
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Container is empty");
    EXPECT_EQ(asserts.Records()[1].message, "Index out of bound");
}

TEST(SacStackTest, ACopyAllocatesAsAStackItem)
{
    MemorySystemScope memory;
    Stack stack("Test::Stack");
    stack.Push("x");
    RecordingMemoryHook hook;
    const Stack copy(stack);
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacStackItem");
    EXPECT_EQ(copy.Top(), "x");
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacStackItem");
}
