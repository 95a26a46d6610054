#include "vimble/stream/InputStream.h"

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
class InputStreamTest : public testing::Test
{
protected:
    InputStreamTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(InputStreamTest, OwnsOnePageFromItsAllocator)
{
    const std::string data(10000, 'Z');
    m_Memory.PutFile("data", data);
    VimbleTest::RecordingAllocator allocator;
    VimbleTest::RecordingMemoryHook hook;
    {
        InputStream stream(&allocator);
        ASSERT_EQ(hook.Calls().size(), 1u);
        EXPECT_EQ(hook.Calls()[0].size, 4096u);
        EXPECT_EQ(hook.Calls()[0].tag, "Vimble::IBaseStream::Buffer");
        EXPECT_EQ(hook.Calls()[0].objectType, "U8");
        EXPECT_EQ(hook.Calls()[0].allocator, &allocator);

        ASSERT_TRUE(stream.Open("mem:data"));
        EXPECT_TRUE(stream.IsValid());
        std::string block(10000, 0);
        EXPECT_EQ(stream.ReadBlock(block.data(), 10000), 10000u);
        EXPECT_EQ(block, data);
        EXPECT_TRUE(stream.IsEof());
    }
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[1].slot, "Free");
    EXPECT_EQ(hook.Calls()[1].pointer, allocator.Calls()[0].pointer);
}

TEST_F(InputStreamTest, WithoutMemoryTheStreamHasNoBuffer)
{
    VimbleTest::RecordingAllocator allocator;
    allocator.FailNext(2); // the request and its one retry
    VimbleTest::RecordingAssertHandler asserts;
    InputStream stream(&allocator);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_pPageBuffer"});
    m_Memory.PutFile("data", "abc");
    EXPECT_TRUE(stream.Open("mem:data"));
    EXPECT_FALSE(stream.IsValid());
    U8 byte = 0;
    EXPECT_EQ(stream.Read8(byte), 0u);
}
} // namespace
