#include "standalone/container/SacCircularBuffer.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
// A ring of bytes with a given capacity, in either write mode.
class Ring : public SacCircularBuffer<U8, VimbleDefaultContainerInterface>
{
public:
    Ring(U32 capacity, bool circularWrite)
        : SacCircularBuffer("Test::Ring", circularWrite)
    {
        GetStorage().Resize(capacity);
    }
};

std::vector<U8> Bytes(U8 first, U8 count)
{
    std::vector<U8> bytes;
    for (U8 index = 0; index < count; ++index)
        bytes.push_back(static_cast<U8>(first + index));
    return bytes;
}

S32 Write(Ring& ring, const std::vector<U8>& bytes)
{
    return ring.Write(bytes.data(), static_cast<S32>(bytes.size()));
}

std::vector<U8> ReadAll(Ring& ring)
{
    std::vector<U8> bytes;
    for (U8 byte = 0; ring.ReadOne(&byte);)
        bytes.push_back(byte);
    return bytes;
}
} // namespace

TEST(SacCircularBufferTest, ACircularWriteThatWrapsIsReportedAndStillPerformed)
{
    MemorySystemScope memory;
    Ring ring(8, true);
    EXPECT_EQ(Write(ring, Bytes(0, 6)), 6);
    EXPECT_EQ(ReadAll(ring).size(), 6u);
    RecordingAssertHandler asserts;
    EXPECT_EQ(Write(ring, Bytes(6, 4)), 4); // slots 6, 7, then 0, 1
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "!m_CircularWrite");
    EXPECT_EQ(asserts.Records()[0].file, "framework/vimble/inc/standalone/container/SacCircularBuffer.h");
    EXPECT_EQ(asserts.Records()[0].line, 424u);
    EXPECT_EQ(ReadAll(ring), Bytes(6, 4));
}

TEST(SacCircularBufferTest, ACircularWriteOverUnreadElementsDropsTheOldest)
{
    struct Case
    {
        std::vector<U8> writes; // sizes of successive writes of the counting sequence
        std::vector<S32> written;
        std::vector<U8> remaining;
    };
    const Case cases[] = {
        {{10}, {8}, Bytes(0, 8)},             // at most the capacity: the first 8 of the source
        {{8, 3}, {8, 3}, Bytes(3, 8)},        // 0..2 overwritten
        {{5, 5}, {5, 5}, Bytes(2, 8)},        // wraps, 0 and 1 overwritten
        {{7, 7, 7}, {7, 7, 7}, Bytes(13, 8)}, //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.writes));
        MemorySystemScope memory;
        RecordingAssertHandler asserts; // wraps are reported in this mode
        Ring ring(8, true);
        U8 next = 0;
        for (size_t index = 0; index < c.writes.size(); ++index)
        {
            const std::vector<U8> bytes = Bytes(next, c.writes[index]);
            EXPECT_EQ(Write(ring, bytes), c.written[index]);
            next = static_cast<U8>(next + c.written[index]);
            EXPECT_LE(ring.GetCount(), 8);
        }
        EXPECT_TRUE(ring.Full());
        std::vector<U8> peeked(8);
        EXPECT_EQ(ring.Peek(peeked.data(), 8), 8);
        EXPECT_EQ(peeked, c.remaining);
        EXPECT_EQ(ReadAll(ring), c.remaining);
    }
}

TEST(SacCircularBufferTest, ARingWithoutSlotsTakesAndGivesNothing)
{
    MemorySystemScope memory;
    for (bool circularWrite : {false, true})
    {
        Ring ring(0, circularWrite);
        U8 byte = 7;
        EXPECT_EQ(ring.Write(&byte, 1), 0);
        EXPECT_FALSE(ring.ReadOne(&byte));
        EXPECT_EQ(ring.Peek(&byte, 1), 0);
        EXPECT_TRUE(ring.Empty());
    }
}

TEST(SacCircularBufferTest, NullBuffersAreReported)
{
    MemorySystemScope memory;
    Ring ring(4, false);
    RecordingAssertHandler asserts;
    EXPECT_EQ(ring.Write(nullptr, 2), 0);
    EXPECT_EQ(Write(ring, Bytes(1, 2)), 2);
    EXPECT_EQ(ring.Peek(nullptr, 2), 0);
    EXPECT_FALSE(ring.ReadOne(nullptr));
    EXPECT_EQ(ring.GetCount(), 2);
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Records()[0].message, "Invalid source");
    EXPECT_EQ(asserts.Records()[1].message, "Invalid destination");
    EXPECT_EQ(asserts.Records()[2].message, "Invalid destination");
}

// Random writes, reads and peeks of random sizes in both modes against a
// queue of bytes. Sources and destinations are blocks of exactly the size
// passed, so a copy past either end is caught by the address sanitizer, and
// one past the ring by its storage's index check.
TEST(SacCircularBufferTest, NeverCopiesPastTheRingOrTheCallersBuffers)
{
    MemorySystemScope memory;
    for (bool circularWrite : {false, true})
    {
        SCOPED_TRACE(circularWrite ? "circular write" : "bounded write");
        RecordingAssertHandler asserts;
        const S32 capacity = 13;
        Ring ring(capacity, circularWrite);
        std::deque<U8> expected;
        std::mt19937 random(77u);
        U8 next = 0;
        for (int step = 0; step < 3000; ++step)
        {
            const S32 size = static_cast<S32>(random() % (capacity + 4));
            const std::unique_ptr<U8[]> block(new U8[static_cast<size_t>(size)]);
            switch (random() % 3)
            {
            case 0:
            {
                for (S32 index = 0; index < size; ++index)
                    block[static_cast<size_t>(index)] = next++;
                S32 k = size < capacity ? size : capacity;
                if (!circularWrite && k > capacity - static_cast<S32>(expected.size()))
                    k = capacity - static_cast<S32>(expected.size());
                ASSERT_EQ(ring.Write(block.get(), size), k);
                expected.insert(expected.end(), block.get(), block.get() + k);
                while (expected.size() > static_cast<size_t>(capacity))
                    expected.pop_front();
                next = static_cast<U8>(next - (size - k));
                break;
            }
            case 1:
            {
                const S32 maximum = static_cast<S32>(random() % (capacity + 4)) - 1;
                S32 m = maximum == -1 ? static_cast<S32>(expected.size()) : maximum;
                m = std::min({m, size, static_cast<S32>(expected.size())});
                m = m < 0 ? 0 : m;
                ASSERT_EQ(ring.Peek(block.get(), size, maximum), m);
                ASSERT_TRUE(std::equal(block.get(), block.get() + m, expected.begin()));
                break;
            }
            default:
            {
                U8 byte = 0;
                ASSERT_EQ(ring.ReadOne(&byte), !expected.empty());
                if (!expected.empty())
                {
                    ASSERT_EQ(byte, expected.front());
                    expected.pop_front();
                }
            }
            }
            ASSERT_EQ(ring.GetCount(), static_cast<S32>(expected.size()));
        }
        for (const VimbleTest::AssertRecord& record : asserts.Records())
            EXPECT_EQ(record.condition, "!m_CircularWrite");
        EXPECT_EQ(asserts.Count() > 0, circularWrite);
    }
}
