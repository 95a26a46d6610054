#include "vimble/serialization/RefSerializer.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingSerializer.h"

#include <gtest/gtest.h>

using namespace Vimble;

namespace
{
TEST(RefSerializerTest, AddReferenceStoresTheKeyOnAReaderAndZeroOnAWriter)
{
    VimbleTest::MemorySystemScope memory;
    struct Case
    {
        Serializer::Mode mode;
        U32 expected;
    };
    for (const Case& c : {Case{Serializer::Reading, 0x1234}, Case{Serializer::Writing, 0}})
    {
        SCOPED_TRACE(c.mode);
        VimbleTest::RecordingSerializer serializer(c.mode);
        EXPECT_FALSE(serializer.HasReference(0x1234));
        EXPECT_EQ(serializer.GetReference(0x1234), 0u); // absent
        EXPECT_FALSE(serializer.AddReference(0x1234));
        EXPECT_TRUE(serializer.HasReference(0x1234));
        EXPECT_EQ(serializer.GetReference(0x1234), c.expected);

        // A second add changes nothing.
        serializer.SetReference(0x1234, 77);
        EXPECT_TRUE(serializer.AddReference(0x1234));
        EXPECT_EQ(serializer.GetReference(0x1234), 77u);
    }
}

TEST(RefSerializerTest, SetReferenceAnswersTheStoredPlace)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingSerializer serializer(Serializer::Writing);
    U32& place = serializer.SetReference(5, 50);
    EXPECT_EQ(place, 50u);
    place = 51;
    EXPECT_EQ(serializer.GetReference(5), 51u);
    serializer.SetReference(5, 52); // replaces
    EXPECT_EQ(serializer.GetReference(5), 52u);
    EXPECT_FALSE(serializer.HasReference(6));
    EXPECT_EQ(serializer.GetAllocator(), nullptr);
}
} // namespace
