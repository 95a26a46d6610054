#include "vimble/serialization/RefSerializer.h"

#include "vimble/serialization/BinaryWriterSerializer.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

using namespace Vimble;

TEST(RefSerializerTest, AWriterRemembersTheKeysItMet)
{
    VimbleTest::MemorySystemScope memory;
    BinaryWriterSerializer writer;
    RefSerializer& references = writer;
    EXPECT_EQ(references.GetReference(42), 0u);
    EXPECT_FALSE(references.HasReference(42));
    EXPECT_FALSE(references.AddReference(42));
    EXPECT_TRUE(references.HasReference(42));
    EXPECT_EQ(references.GetReference(42), 0u);
    references.SetReference(42, 7);
    EXPECT_TRUE(references.AddReference(42));
    EXPECT_EQ(references.GetReference(42), 7u);
    references.SetReference(9, 3) += 1;
    EXPECT_EQ(references.GetReference(9), 4u);
}
