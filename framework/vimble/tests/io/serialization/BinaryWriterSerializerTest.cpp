#include "vimble/serialization/BinaryWriterSerializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/SerializerPrimitiveCases.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// "<Binary>", six zero bytes, 'L', format version 3, data version 0.
const Bytes g_Header = {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'L', 3, 0, 0, 0, 0};

Bytes Concat(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class BinaryWriterSerializerTest : public testing::Test
{
protected:
    BinaryWriterSerializerTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    Bytes Stored(const char* pName) const
    {
        const std::string contents = m_Memory.Contents(pName);
        return Bytes(contents.begin(), contents.end());
    }
    // The bytes after the header.
    Bytes Values(const char* pName) const
    {
        const Bytes stored = Stored(pName);
        return stored.size() < g_Header.size() ? Bytes() : Bytes(stored.begin() + g_Header.size(), stored.end());
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(BinaryWriterSerializerTest, AnEmptyFileIsTheHeaderAlone)
{
    BinaryWriterSerializer writer;
    EXPECT_TRUE(writer.IsWriting());
    EXPECT_EQ(writer.GetVersion(), 3);
    ASSERT_TRUE(writer.Open("mem:out", 0));
    writer.Close();
    EXPECT_EQ(Stored("out"), g_Header);
    EXPECT_FALSE(writer.HasFailed());
}

TEST_F(BinaryWriterSerializerTest, TheDefaultDataVersionGoesToWritersMadeAfterwards)
{
    BinaryWriterSerializer before;
    BinaryWriterSerializer::SetDefaultDataVersion(0x0A0B0C0D);
    BinaryWriterSerializer after;
    BinaryWriterSerializer::SetDefaultDataVersion(0);
    EXPECT_EQ(before.GetDataVersion(), 0u);
    EXPECT_EQ(after.GetDataVersion(), 0x0A0B0C0Du);

    ASSERT_TRUE(after.Open("mem:out", 0));
    after.Close();
    Bytes expected = g_Header;
    expected[16] = 0x0D; // little-endian
    expected[17] = 0x0C;
    expected[18] = 0x0B;
    expected[19] = 0x0A;
    EXPECT_EQ(Stored("out"), expected);
}

TEST_F(BinaryWriterSerializerTest, EveryPrimitiveIsStoredLittleEndianWithItsNaturalSize)
{
    for (const VimbleTest::SerializerPrimitiveCase& c : VimbleTest::SerializerPrimitiveCases())
    {
        SCOPED_TRACE(c.typeName);
        {
            BinaryWriterSerializer writer;
            ASSERT_TRUE(writer.Open("mem:value", 0));
            c.write(writer);
            c.writeArray(writer);
        }
        EXPECT_EQ(Values("value"), Concat(c.little, VimbleTest::ArrayBytes(c.little)));
    }
}

TEST_F(BinaryWriterSerializerTest, StringsAreCountedWithoutTerminator)
{
    {
        BinaryWriterSerializer writer;
        ASSERT_TRUE(writer.Open("mem:out", 0));
        writer.SerializeString("abc");
        writer.SerializeString(u"\u00E9z");
        // Exactly the count, whatever follows the terminator.
        char text[] = {'h', 'i', 0, 'x', 'y'};
        EXPECT_EQ(writer.SerializeString(text, 5), text);
        writer.SerializeString("");
        writer.SerializeString(static_cast<Char*>(nullptr), 0);
    }
    const Bytes expected = {3, 0, 0, 0, 'a',  'b', 'c',           //
                            2, 0, 0, 0, 0xE9, 0,   'z', 0,        //
                            5, 0, 0, 0, 'h',  'i', 0,   'x', 'y', //
                            0, 0, 0, 0, 0,    0,   0,   0};
    EXPECT_EQ(Values("out"), expected);
}

TEST_F(BinaryWriterSerializerTest, LabelsAndObjectsStoreNothing)
{
    {
        BinaryWriterSerializer writer;
        ASSERT_TRUE(writer.Open("mem:out", 0));
        writer.SetLabel("Count");
        writer.SetLabel(u"Scheme");
        writer.BeginObject();
        U8 value = 7;
        writer.Serialize(value);
        writer.EndObject();
        U8 raw[] = {1, 2};
        writer.SerializeBuffer(raw, 2);
    }
    EXPECT_EQ(Values("out"), (Bytes{7, 1, 2}));
}

TEST_F(BinaryWriterSerializerTest, MisuseIsReportedAndKeepsTheFileReadable)
{
    VimbleTest::RecordingAssertHandler asserts;
    BinaryWriterSerializer writer;
    EXPECT_FALSE(writer.Open(nullptr, 0));
    ASSERT_TRUE(writer.Open("mem:out", 0));
    writer.SerializeArray(static_cast<U32*>(nullptr), 2);
    writer.SerializeBuffer(nullptr, 3);
    writer.SerializeString(static_cast<Char*>(nullptr), 4); // stored as an empty text
    char text[] = "abcdef";
    writer.SerializeString(text, 3); // longer than its count: 3 characters all the same
    writer.Close();
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"pFileName", "pData", "pData", "pData != 0 || NbElement == 0",
                                        "VIMBLE_NS::Zar::StringLength(pData) <= NbElement"}));
    EXPECT_EQ(Values("out"), (Bytes{0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST_F(BinaryWriterSerializerTest, AWriteTheFileRefusesIsReported)
{
    BinaryWriterSerializer writer;
    ASSERT_TRUE(writer.Open("mem:out", 0));
    U32 value = 1;
    writer.Serialize(value);
    m_Memory.FailNextTransfer(Error::DeviceFull); // the write-out at Close
    writer.Close();
    EXPECT_TRUE(writer.HasFailed());

    ASSERT_TRUE(writer.Open("mem:out", 0)); // a new file starts clean
    EXPECT_FALSE(writer.HasFailed());
}

TEST_F(BinaryWriterSerializerTest, AFileThatCannotBeOpenedGivesFalse)
{
    VimbleTest::MemoryDevice readOnly("ro:", File::READ);
    m_Devices.Manager().RegisterDevice(&readOnly);
    BinaryWriterSerializer writer;
    EXPECT_FALSE(writer.Open("ro:out", 0));
    EXPECT_FALSE(writer.Open("nodevice:out", 0));
}
} // namespace
