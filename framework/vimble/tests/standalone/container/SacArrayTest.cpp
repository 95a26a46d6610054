#include "standalone/container/SacArray.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/CountedElement.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::CountedElement;
using VimbleTest::LiveElements;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Array = SacArray<CountedElement, VimbleDefaultContainerInterface>;
}

TEST(SacArrayTest, ResizeSizesTheArrayOnceWithCopiesOfTheValue)
{
    const LiveElements live;
    {
        MemorySystemScope memory;
        RecordingMemoryHook hook;
        Array array;
        EXPECT_EQ(array.Size(), 0u);
        array.Resize(3, CountedElement(6));
        EXPECT_EQ(array.Size(), 3u);
        EXPECT_EQ(array[2].Value(), 6);
        EXPECT_EQ(array.GetData(), &array[0]);
        ASSERT_EQ(hook.Calls().size(), 1u);
        EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacArray");
        EXPECT_EQ(live.Count(), 3);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(SacArrayTest, BadSizesAndIndicesAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        void (*run)(Array& array);
        const char* expected;
    };
    const Case cases[] = {
        {"size 0", [](Array& array) { array.Resize(0, CountedElement(1)); }, "Resize size must be > 0"},
        {"index past the end", [](Array& array) { array[0] = CountedElement(4); }, "Index is out of bound"},
        {"data before the resize", [](Array& array) { EXPECT_EQ(array.GetData(), nullptr); },
         "You must call resize before accessing the array"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemorySystemScope memory;
        Array array;
        RecordingAssertHandler asserts;
        c.run(array);
        EXPECT_EQ(array.Size(), 0u);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, c.expected);
    }
}

TEST(SacArrayTest, ASecondResizeIsReportedWithoutAMessageAndKeepsTheBlock)
{
    MemorySystemScope memory;
    Array array;
    array.Resize(2, CountedElement(1));
    const CountedElement* const data = array.GetData();
    RecordingAssertHandler asserts;
    array.Resize(5, CountedElement(2));
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].message, "");
    EXPECT_EQ(array.Size(), 2u);
    EXPECT_EQ(array.GetData(), data);
    EXPECT_EQ(array[1].Value(), 1);
}

TEST(SacArrayTest, CopiesTakeTheOthersElementsWhenEmptyOrOfTheSameSize)
{
    MemorySystemScope memory;
    Array source("Test::Source");
    source.Resize(3, CountedElement(0));
    for (U32 index = 0; index < 3; ++index)
        source[index] = CountedElement(static_cast<int>(index) + 10);

    RecordingMemoryHook hook;
    const Array copy(source);
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacArrayItem");
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacArrayItem");
    EXPECT_EQ(copy[2].Value(), 12);

    Array same;
    same.Resize(3, CountedElement(0));
    same = source;
    EXPECT_EQ(same[0].Value(), 10);

    Array other;
    other.Resize(2, CountedElement(7));
    RecordingAssertHandler asserts;
    other = source;
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Empty container or containers are not of the same size");
    EXPECT_EQ(other.Size(), 2u);
    EXPECT_EQ(other[0].Value(), 7);

    const Array empty;
    other = empty;
    EXPECT_EQ(other.Size(), 2u);
}
