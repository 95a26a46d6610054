#include "vimble/logging/HardwareInfo.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vimble;
using Vimble::EventProfiler::HardwareInfo;

TEST(HardwareInfoTest, KeepsTheNamesThatFitAndCountsTheOthers)
{
    struct Case
    {
        const char* name;
        U32 threadId;
        bool kept;
    };
    // Each entry takes its name's length plus 5 bytes; an entry that would
    // reach the 16 bytes of the buffer is dropped.
    const Case cases[] = {
        {"ab", 1, true},    // 7 bytes, up to 7
        {"cdef", 2, false}, // would reach 16
        {"c", 3, true},     // 6 bytes, up to 13
        {nullptr, 4, false},
    };
    VimbleTest::MemorySystemScope memory;
    HardwareInfo info(16, MemDefaultAllocator::GetInstance());
    for (const Case& c : cases)
        EXPECT_EQ(info.AddThreadName(c.name, c.threadId), c.kept) << c.threadId;

    EXPECT_EQ(info.GetEntryCount(), 2u);
    EXPECT_EQ(info.GetLostBytes(), 9u + 5u);
    std::vector<std::pair<U32, std::string>> entries;
    info.ForEachEntry([&entries](U32 threadId, const char* pName) { entries.emplace_back(threadId, pName); });
    EXPECT_EQ(entries, (std::vector<std::pair<U32, std::string>>{{1, "ab"}, {3, "c"}}));
}

TEST(HardwareInfoTest, AThreadWithoutANameIsKeptWithAnEmptyOne)
{
    VimbleTest::MemorySystemScope memory;
    HardwareInfo info(64, MemDefaultAllocator::GetInstance());
    EXPECT_TRUE(info.AddThreadName(nullptr, 0xC0000000));
    std::vector<std::pair<U32, std::string>> entries;
    info.ForEachEntry([&entries](U32 threadId, const char* pName) { entries.emplace_back(threadId, pName); });
    EXPECT_EQ(entries, (std::vector<std::pair<U32, std::string>>{{0xC0000000, ""}}));
}
