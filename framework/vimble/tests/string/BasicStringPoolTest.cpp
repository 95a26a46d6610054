#include "vimble/string/BasicStringPool.h"

#include "vimble/math/Hash.h"
#include "vimble/thread/CriticalSection.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Pool = BasicStringPool<CriticalSection>;

U32 StringHash(const char* text)
{
    return Hash(text);
}

// Every text of the same length collides.
U32 LengthHash(const char* text)
{
    return static_cast<U32>(std::strlen(text));
}

size_t StorerAllocations(const RecordingMemoryHook& hook)
{
    size_t count = 0;
    for (const VimbleTest::HookCall& call : hook.Calls())
        count += call.slot != "Free" && call.tag == "Vimble::pool_segment";
    return count;
}
} // namespace

TEST(BasicStringPoolTest, AnEqualTextIsStoredOnce)
{
    MemorySystemScope memory;
    Pool pool(&StringHash);
    std::string text = "abc";
    U32 hash = 0;
    const char* first = nullptr;
    EXPECT_FALSE(pool.AddString(text.c_str(), &hash, &first));
    EXPECT_EQ(hash, Hash("abc"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, text.c_str());
    EXPECT_STREQ(first, "abc");

    text = "xyz"; // the pool keeps its own copy
    const char* second = nullptr;
    EXPECT_TRUE(pool.AddString("abc", nullptr, &second));
    EXPECT_EQ(second, first);
    EXPECT_STREQ(second, "abc");

    const char* other = nullptr;
    EXPECT_FALSE(pool.AddString("abd", nullptr, &other));
    EXPECT_EQ(other, first + 4);
    EXPECT_EQ(pool.GetCount(), 2u);
}

TEST(BasicStringPoolTest, TextsPackIntoStorersOfAThousandAndTwentyFourBytes)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Pool pool(&StringHash);
    EXPECT_EQ(StorerAllocations(hook), 1u); // the first segment of 16 storers

    const std::string longest(1023, 'a');
    const char* stored = nullptr;
    EXPECT_FALSE(pool.AddString(longest.c_str(), nullptr, &stored));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::string(stored), longest);

    const std::string tooLong(1024, 'b');
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(pool.AddString(tooLong.c_str(), nullptr, &stored));
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"ZarLength <= sizeof(STRINGSTORER)"}));
    }
    EXPECT_EQ(stored, nullptr);

    // 1000 + 24 bytes would fill a storer to its last byte: the second text
    // goes to a new storer.
    const char* first = nullptr;
    const char* second = nullptr;
    pool.AddString(std::string(999, 'c').c_str(), nullptr, &first);
    pool.AddString(std::string(23, 'd').c_str(), nullptr, &second);
    EXPECT_NE(second, first + 1000);
    const char* third = nullptr;
    pool.AddString(std::string(22, 'e').c_str(), nullptr, &third);
    EXPECT_EQ(third, second + 24);
    EXPECT_EQ(std::string(first), std::string(999, 'c'));
    EXPECT_EQ(StorerAllocations(hook), 1u);
}

TEST(BasicStringPoolTest, ADifferentTextOfTheSameHashIsReportedAndTheFirstTextStays)
{
    MemorySystemScope memory;
    Pool pool(&LengthHash);
    const char* first = nullptr;
    pool.AddString("one", nullptr, &first);
    const char* found = nullptr;
    {
        RecordingAssertHandler recorder;
        EXPECT_TRUE(pool.AddString("two", nullptr, &found));
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].message, "The String is not already in the DB, but another string with the "
                                                 "same hash value is already inserted in the DB");
    }
    EXPECT_EQ(found, first);
    EXPECT_STREQ(found, "one");
}

TEST(BasicStringPoolTest, ClearForgetsEveryTextAndNullIsReported)
{
    MemorySystemScope memory;
    Pool pool(&StringHash);
    const char* stored = nullptr;
    pool.AddString("kept", nullptr, &stored);
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_FALSE(pool.AddString("kept", nullptr, &stored));
    EXPECT_STREQ(stored, "kept");
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(pool.AddString(nullptr, nullptr, &stored));
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"pZar"}));
    }
    EXPECT_EQ(stored, nullptr);
}
