#include "standalone/container/SacStaticVector.h"

#include "vimble/container/VimbleNoMemContainerInterface.h"

#include "support/CountedElement.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;
using VimbleTest::CountedElement;
using VimbleTest::LiveElements;
using VimbleTest::RecordingAssertHandler;

namespace
{
template <class Vector> std::vector<int> ContentsOf(const Vector& vector)
{
    std::vector<int> values;
    for (auto it = vector.Begin(); it != vector.End(); ++it)
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*it)>, CountedElement>)
            values.push_back(it->Value());
        else
            values.push_back(*it);
    }
    return values;
}
} // namespace

TEST(SacStaticVectorTest, AFullVectorRefusesPushBackAndClearKeepsTheElementsConstructed)
{
    const LiveElements live;
    {
        SacStaticVector<CountedElement, 2, VimbleNoMemContainerInterface> vector;
        EXPECT_EQ(live.Count(), 2);
        EXPECT_TRUE(vector.PushBack(CountedElement(1)));
        EXPECT_TRUE(vector.PushBack(CountedElement(2)));
        EXPECT_FALSE(vector.PushBack(CountedElement(3)));
        EXPECT_EQ(vector.Size(), 2u);
        EXPECT_EQ(ContentsOf(vector), (std::vector<int>{1, 2}));
        vector.Clear();
        EXPECT_EQ(vector.Size(), 0u);
        EXPECT_EQ(live.Count(), 2);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(SacStaticVectorTest, EraseMovesTheFollowingElementsDown)
{
    struct Case
    {
        U32 index;
        U32 count;
        std::vector<int> expected;
    };
    const Case cases[] = {{1, 1, {0, 2, 3, 4}}, {0, 3, {3, 4}}, {3, 9, {0, 1, 2}}, {5, 1, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases)
    {
        SacStaticVector<CountedElement, 8, VimbleNoMemContainerInterface> objects;
        SacStaticVector<int, 8, VimbleNoMemContainerInterface> bytes;
        for (int value = 0; value < 5; ++value)
        {
            objects.PushBack(CountedElement(value));
            bytes.PushBack(value);
        }
        auto objectPosition = objects.Begin();
        auto bytePosition = bytes.Begin();
        for (U32 step = 0; step < c.index; ++step)
        {
            ++objectPosition;
            ++bytePosition;
        }
        EXPECT_EQ(objects.Erase(objectPosition, c.count), objectPosition);
        EXPECT_EQ(bytes.Erase(bytePosition, c.count), bytePosition);
        EXPECT_EQ(ContentsOf(objects), c.expected);
        EXPECT_EQ(ContentsOf(bytes), c.expected);
    }
}

TEST(SacStaticVectorTest, AnIteratorWithoutElementIsReported)
{
    SacStaticVector<int, 4, VimbleNoMemContainerInterface> vector;
    vector.PushBack(1);
    RecordingAssertHandler asserts;
    const SacStaticVector<int, 4, VimbleNoMemContainerInterface>::Iterator none;
    EXPECT_EQ(*none, 0);
    EXPECT_EQ(vector.Erase(none, 1), vector.End());
    EXPECT_EQ(vector.Size(), 1u);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Invalid iterator");
    EXPECT_EQ(asserts.Records()[1].message, "Invalid iterator");
}

TEST(SacStaticVectorTest, AssignmentCopiesTheSizeAndElementsOfAVectorOfTheSameCapacity)
{
    SacStaticVector<int, 4, VimbleNoMemContainerInterface> source;
    source.PushBack(5);
    source.PushBack(6);
    SacStaticVector<int, 4, VimbleNoMemContainerInterface> target;
    target.PushBack(1);
    target.PushBack(2);
    target.PushBack(3);
    target = source;
    EXPECT_EQ(ContentsOf(target), (std::vector<int>{5, 6}));
    target = target;
    EXPECT_EQ(target.Size(), 2u);

    SacStaticVector<int, 3, VimbleNoMemContainerInterface> smaller;
    smaller.PushBack(9);
    RecordingAssertHandler asserts;
    smaller = source;
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "");
    EXPECT_EQ(ContentsOf(smaller), (std::vector<int>{9}));
}
