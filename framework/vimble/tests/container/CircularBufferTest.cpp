#include "vimble/container/CircularBuffer.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
std::vector<U8> Bytes(U8 first, U8 count)
{
    std::vector<U8> bytes;
    for (U8 index = 0; index < count; ++index)
        bytes.push_back(static_cast<U8>(first + index));
    return bytes;
}

S32 Write(CircularBuffer& buffer, const std::vector<U8>& bytes)
{
    return buffer.Write(bytes.data(), static_cast<S32>(bytes.size()));
}

std::vector<U8> Read(CircularBuffer& buffer, S32 count)
{
    std::vector<U8> bytes;
    for (U8 byte = 0; count-- > 0 && buffer.ReadOne(&byte);)
        bytes.push_back(byte);
    return bytes;
}

std::vector<U8> Unread(const CircularBuffer& buffer)
{
    std::vector<U8> bytes(static_cast<size_t>(buffer.GetCount()));
    buffer.Peek(bytes.data(), static_cast<S32>(bytes.size()));
    return bytes;
}

// A buffer of the capacity whose unread bytes are content, starting at slot start.
void Fill(CircularBuffer& buffer, U32 capacity, U8 start, const std::vector<U8>& content)
{
    ASSERT_TRUE(buffer.Resize(capacity, false));
    const std::vector<U8> padding(start, 0xEE);
    Write(buffer, padding);
    Read(buffer, start);
    ASSERT_EQ(Write(buffer, content), static_cast<S32>(content.size()));
}
} // namespace

TEST(CircularBufferTest, StartsWithoutSlotsOnTheFrameworkTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    CircularBuffer buffer;
    EXPECT_STREQ(buffer.GetTag(), "Vimble::CircularBufferItem");
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(Write(buffer, Bytes(0, 3)), 0);
    EXPECT_TRUE(buffer.Resize(8, false));
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::CircularBufferItem");
    EXPECT_EQ(hook.Calls()[0].size, 8u);
}

TEST(CircularBufferTest, WritesFillOnlyTheFreeRoomWrappingToTheFirstSlot)
{
    MemorySystemScope memory;
    CircularBuffer buffer;
    ASSERT_TRUE(buffer.Resize(8, false));
    EXPECT_EQ(Write(buffer, Bytes(0, 5)), 5);
    EXPECT_EQ(Read(buffer, 3), Bytes(0, 3));
    EXPECT_EQ(Write(buffer, Bytes(5, 9)), 6); // slots 5, 6, 7, then 0, 1, 2
    EXPECT_EQ(buffer.GetCount(), 8);
    EXPECT_TRUE(buffer.Full());
    EXPECT_EQ(Write(buffer, Bytes(20, 1)), 0);
    EXPECT_EQ(Read(buffer, 9), Bytes(3, 8));
    EXPECT_TRUE(buffer.Empty());
    U8 byte = 0;
    EXPECT_FALSE(buffer.ReadOne(&byte));
}

TEST(CircularBufferTest, PeekCopiesTheOldestWithoutConsuming)
{
    struct Case
    {
        S32 length;
        S32 maximum;
        std::vector<U8> expected;
    };
    const Case cases[] = {
        {8, 2, {10, 11}},      //
        {8, -1, {10, 11, 12}}, // all
        {1, -1, {10}},         // limited by the destination
        {8, 5, {10, 11, 12}},  // limited by the count
        {8, 0, {}},            //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maximum);
        MemorySystemScope memory;
        CircularBuffer buffer;
        Fill(buffer, 8, 6, Bytes(10, 3)); // slots 6, 7 and 0
        std::vector<U8> destination(static_cast<size_t>(c.length));
        const S32 copied = buffer.Peek(destination.data(), c.length, c.maximum);
        destination.resize(static_cast<size_t>(copied));
        EXPECT_EQ(destination, c.expected);
        EXPECT_EQ(buffer.GetCount(), 3);
    }
}

TEST(CircularBufferTest, ResizeSetsTheCapacityAndKeepsTheOldestBytesOnRequest)
{
    struct Case
    {
        U32 capacity;
        U8 start; // slot of the oldest byte
        U8 count;
        U32 newCapacity;
        bool keep;
        bool answer;
        std::vector<U8> content;
    };
    const Case cases[] = {
        {0, 0, 0, 8, false, true, {}},          {8, 0, 6, 4, true, true, Bytes(1, 4)}, // the 4 oldest, in order
        {8, 5, 6, 4, true, true, Bytes(1, 4)},                                         // from a wrapped ring
        {8, 5, 6, 16, true, true, Bytes(1, 6)},                                        //
        {8, 5, 6, 16, false, true, {}},                                                //
        {8, 3, 6, 0, true, false, {}},                                                 //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.capacity << "/" << int(c.start) << " to " << c.newCapacity);
        MemorySystemScope memory;
        CircularBuffer buffer;
        if (c.capacity > 0)
            Fill(buffer, c.capacity, c.start, Bytes(1, c.count));
        EXPECT_EQ(buffer.Resize(c.newCapacity, c.keep), c.answer);
        EXPECT_EQ(buffer.GetCapacity(), static_cast<S32>(c.newCapacity));
        EXPECT_EQ(Unread(buffer), c.content);
        // The ring goes on from there: the free room takes new bytes.
        const S32 room = static_cast<S32>(c.newCapacity) - buffer.GetCount();
        EXPECT_EQ(Write(buffer, Bytes(100, 20)), room);
    }
}

TEST(CircularBufferTest, AKeepingResizeCopiesThroughAScratchBlock)
{
    MemorySystemScope memory;
    CircularBuffer buffer;
    Fill(buffer, 8, 5, Bytes(1, 6));
    RecordingMemoryHook hook;
    ASSERT_TRUE(buffer.Resize(4, true));
    ASSERT_EQ(hook.Calls().size(), 2u);
    const VimbleTest::HookCall& scratch = hook.Calls()[0];
    EXPECT_EQ(scratch.kind, VIMBLE_MEMOP_NEW_ARRAY);
    EXPECT_EQ(scratch.size, 8u);
    EXPECT_EQ(scratch.parent, &buffer);
    EXPECT_EQ(scratch.tag, "Vimble::circularbuffer_temp");
    EXPECT_EQ(scratch.objectType, "TYPE");
    EXPECT_EQ(scratch.line, 163u);
    EXPECT_EQ(scratch.file, "framework/vimble/inc/vimble/container/CircularBuffer.h");
    const VimbleTest::HookCall& release = hook.Calls()[1];
    EXPECT_EQ(release.slot, "Free");
    EXPECT_EQ(release.kind, VIMBLE_MEMOP_DELETE_ARRAY);
    EXPECT_EQ(release.line, 175u);
    EXPECT_EQ(release.allocator, memory.Default());
}

TEST(CircularBufferTest, AResizeWithoutMemoryIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* what;
        bool keep;
        U32 served; // requests served before the refusal
    };
    const Case cases[] = {
        {"the scratch block", true, 0},
        {"the new slots after the scratch block", true, 1},
        {"the new slots", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MemorySystemScope memory;
        RecordingAllocator refusing;
        CircularBuffer buffer;
        Fill(buffer, 8, 5, Bytes(1, 6));
        buffer.GetInterface().SetAllocator(&refusing);
        refusing.FailNext(1, c.served);
        RecordingAssertHandler asserts;
        EXPECT_FALSE(buffer.Resize(16, c.keep));
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
        EXPECT_EQ(buffer.GetCapacity(), 8);
        EXPECT_EQ(Unread(buffer), Bytes(1, 6));
        EXPECT_EQ(Write(buffer, Bytes(50, 3)), 2);
        buffer.GetInterface().SetAllocator(memory.Default());
    }
}

TEST(CircularBufferTest, TheGivenAllocatorServesTheSlots)
{
    MemorySystemScope memory;
    RecordingAllocator refusing;
    CircularBuffer buffer(&refusing);
    refusing.FailNext(1);
    RecordingAssertHandler asserts;
    EXPECT_FALSE(buffer.Resize(8, false));
    ASSERT_EQ(refusing.Calls().size(), 1u);
    EXPECT_EQ(refusing.Calls()[0].size, 8u);
    EXPECT_EQ(asserts.Count(), 1u);
}

// Random writes, reads and resizes against a queue of bytes: the ring keeps
// its order and never holds more than its capacity.
TEST(CircularBufferTest, FollowsAQueueThroughRandomWritesReadsAndResizes)
{
    MemorySystemScope memory;
    CircularBuffer buffer;
    std::deque<U8> expected;
    S32 capacity = 0;
    std::mt19937 random(3141u);
    U8 next = 0;
    for (int step = 0; step < 2000; ++step)
    {
        const U32 action = random() % 10;
        if (action == 0)
        {
            const U32 newCapacity = random() % 24;
            const bool keep = random() % 2 == 0;
            ASSERT_EQ(buffer.Resize(newCapacity, keep), newCapacity != 0);
            capacity = static_cast<S32>(newCapacity);
            if (!keep)
                expected.clear();
            while (expected.size() > newCapacity)
                expected.pop_back();
        }
        else if (action < 6)
        {
            const std::vector<U8> bytes = Bytes(next, static_cast<U8>(random() % 10));
            const S32 room = capacity - static_cast<S32>(expected.size());
            const S32 k = std::min(static_cast<S32>(bytes.size()), room);
            ASSERT_EQ(Write(buffer, bytes), k);
            expected.insert(expected.end(), bytes.begin(), bytes.begin() + k);
            next = static_cast<U8>(next + k);
        }
        else
        {
            const std::vector<U8> read = Read(buffer, static_cast<S32>(random() % 6));
            ASSERT_TRUE(std::equal(read.begin(), read.end(), expected.begin()));
            expected.erase(expected.begin(), expected.begin() + static_cast<long>(read.size()));
        }
        ASSERT_EQ(buffer.GetCapacity(), capacity);
        ASSERT_EQ(Unread(buffer), std::vector<U8>(expected.begin(), expected.end()));
    }
}
