#include "standalone/container/SacStaticArray.h"

#include "vimble/container/VimbleNoMemContainerInterface.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

TEST(SacStaticArrayTest, IndicesInsideTheArrayReachItsElements)
{
    Vimble::SacStaticArray<int, 3, Vimble::VimbleNoMemContainerInterface> array;
    static_assert(sizeof(array) == 3 * sizeof(int), "the elements are the whole object");
    array[0] = 4;
    array[2] = 6;
    EXPECT_EQ(array[0] + array[1] + array[2], 10);

    VimbleTest::RecordingAssertHandler asserts;
    array[3] = 9; // reported; lands in the spare element
    EXPECT_EQ(array[2], 6);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Index must be inside the StaticArray");
    EXPECT_EQ(asserts.Records()[0].line, 64u);
}
