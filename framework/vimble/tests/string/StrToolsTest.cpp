#include "vimble/string/StrTools.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;

TEST(StrToolsTest, StringDupCopiesIntoATaggedBlockOfTheAllocator)
{
    VimbleTest::MemorySystemScope memory;
    MemInterface* const allocator = memory.Default();
    VimbleTest::RecordingMemoryHook hook;

    char* const narrow = Zar::StringDup("caf\xE9", allocator);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow, "caf\xE9");
    WChar* const wide = Zar::StringDup(u"\u0436x", allocator);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), u"\u0436x");
    char* const empty = Zar::StringDup("", allocator);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");

    const U32 sizes[] = {5, 6, 1}; // bytes of length + 1 characters
    ASSERT_EQ(hook.Calls().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const VimbleTest::HookCall& call = hook.Calls()[i];
        EXPECT_EQ(call.kind, VIMBLE_MEMOP_NEW_ARRAY);
        EXPECT_EQ(call.size, sizes[i]);
        EXPECT_EQ(call.allocator, allocator);
        EXPECT_EQ(call.tag, "Vimble::Zar::StringDup");
        EXPECT_EQ(call.objectType, "T");
    }

    MemDeleteArray(narrow, __LINE__, __FILE__);
    MemDeleteArray(wide, __LINE__, __FILE__);
    MemDeleteArray(empty, __LINE__, __FILE__);
    ASSERT_EQ(hook.Calls().size(), 6u);
    EXPECT_EQ(hook.Calls()[3].slot, "Free");
    EXPECT_EQ(hook.Calls()[3].kind, VIMBLE_MEMOP_DELETE_ARRAY);
    EXPECT_EQ(hook.Calls()[3].pointer, narrow);
}

TEST(StrToolsTest, StringDupReportsANullSourceAndGivesNull)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Zar::StringDup(static_cast<const char*>(nullptr), memory.Default()), nullptr);
    EXPECT_TRUE(recorder.Saw("source"));
}

TEST(StrToolsTest, StringDupGivesNullWhenTheAllocatorHasNoMemory)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingAllocator allocator;
    allocator.FailNext(2); // the request and its one retry
    EXPECT_EQ(Zar::StringDup("abc", &allocator), nullptr);
}
