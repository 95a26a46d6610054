#include "vimble/serialization/BinaryWriterSerializerSwap.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/SerializerPrimitiveCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// As the plain writer's, but for the mark 'B'.
const Bytes g_Header = {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'B', 3, 0, 0, 0, 0};

class BinaryWriterSerializerSwapTest : public testing::Test
{
protected:
    BinaryWriterSerializerSwapTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    Bytes Stored(const char* pName) const
    {
        const std::string contents = m_Memory.Contents(pName);
        return Bytes(contents.begin(), contents.end());
    }
    Bytes Values(const char* pName) const
    {
        const Bytes stored = Stored(pName);
        return stored.size() < g_Header.size() ? Bytes() : Bytes(stored.begin() + g_Header.size(), stored.end());
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(BinaryWriterSerializerSwapTest, TheHeaderDiffersOnlyInItsMark)
{
    {
        BinaryWriterSerializerSwap writer("mem:out", 0); // opens at once
    }
    EXPECT_EQ(Stored("out"), g_Header);

    BinaryWriterSerializerSwap closed; // no file name: nothing opened
    EXPECT_EQ(closed.GetVersion(), 3);
}

TEST_F(BinaryWriterSerializerSwapTest, NumbersAreStoredBigEndianAndSingleBytesAsTheyAre)
{
    for (const VimbleTest::SerializerPrimitiveCase& c : VimbleTest::SerializerPrimitiveCases())
    {
        SCOPED_TRACE(c.typeName);
        {
            BinaryWriterSerializerSwap writer("mem:value", 0);
            c.write(writer);
            c.writeArray(writer);
        }
        Bytes expected = c.big;
        const Bytes array = VimbleTest::ArrayBytes(c.big);
        expected.insert(expected.end(), array.begin(), array.end());
        EXPECT_EQ(Values("value"), expected);
    }
}

TEST_F(BinaryWriterSerializerSwapTest, StringsAndBuffersAreStoredAsThePlainWriterStoresThem)
{
    {
        BinaryWriterSerializerSwap writer("mem:out", 0);
        writer.SerializeString("abc");
        writer.SerializeString(u"\u0102");
        U8 raw[] = {1, 2, 3};
        writer.SerializeBuffer(raw, 3);
    }
    EXPECT_EQ(Values("out"), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 1, 0, 0, 0, 0x02, 0x01, 1, 2, 3}));
}
} // namespace
