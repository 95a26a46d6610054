#include "vimble/stream/OutputStream.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;

namespace
{
class OutputStreamTest : public testing::Test
{
protected:
    OutputStreamTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(OutputStreamTest, OwnsWholePagesAndWritesThemOutWhenDestroyed)
{
    struct Case
    {
        const char* path;
        U32 pages;
    };
    for (const Case& c : {Case{nullptr, 1}, Case{"mem:out", 3}})
    {
        SCOPED_TRACE(c.pages);
        VimbleTest::RecordingAllocator allocator;
        VimbleTest::RecordingMemoryHook hook;
        const std::string data(5000, 'x');
        {
            OutputStream stream = c.path ? OutputStream(c.path, c.pages, &allocator) : OutputStream(&allocator);
            ASSERT_EQ(hook.Calls().size(), 1u);
            EXPECT_EQ(hook.Calls()[0].size, c.pages * 4096);
            EXPECT_EQ(hook.Calls()[0].tag, "Vimble::OBaseStream::Buffer");
            EXPECT_EQ(hook.Calls()[0].objectType, "U8");
            EXPECT_EQ(hook.Calls()[0].allocator, &allocator);
            if (!c.path)
            {
                ASSERT_TRUE(stream.Open("mem:out", 0));
            }
            EXPECT_EQ(stream.WriteBlock(data.data(), 5000), 5000u);
        }
        EXPECT_EQ(m_Memory.Contents("out"), data);
        ASSERT_EQ(hook.Calls().size(), 2u);
        EXPECT_EQ(hook.Calls()[1].slot, "Free");
    }
}

TEST_F(OutputStreamTest, NoPagesIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    OutputStream stream("mem:out", 0);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"NbPage > 0"});
    EXPECT_FALSE(stream.IsValid());
    EXPECT_EQ(stream.Write8(1), 0u);
}
} // namespace
