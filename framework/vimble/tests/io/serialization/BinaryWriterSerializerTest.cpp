#include "vimble/serialization/BinaryWriterSerializer.h"

#include "vimble/core/Error.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vimble;

namespace
{
const std::string Header("<Binary>\0\0\0\0\0\0L\x03\0\0\0\0", 20);

class BinaryWriterSerializerTest : public testing::Test
{
protected:
    BinaryWriterSerializerTest() { m_Devices.Manager().RegisterDevice(&m_Files); }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Files;
};

TEST_F(BinaryWriterSerializerTest, AFileOpenedAndClosedHoldsTheHeaderAlone)
{
    BinaryWriterSerializer writer;
    EXPECT_TRUE(writer.IsWriting());
    EXPECT_EQ(writer.GetVersion(), 3);
    ASSERT_TRUE(writer.Open("mem:empty.bin", 0));
    writer.Close();
    EXPECT_FALSE(writer.HasFailed());
    EXPECT_EQ(m_Files.Contents("empty.bin"), Header);

    BinaryWriterSerializer::SetDefaultDataVersion(0x0A0B);
    BinaryWriterSerializer versioned;
    BinaryWriterSerializer::SetDefaultDataVersion(0);
    ASSERT_TRUE(versioned.Open("mem:versioned.bin", 0));
    versioned.Close();
    EXPECT_EQ(m_Files.Contents("versioned.bin").substr(16), std::string("\x0B\x0A\0\0", 4));
}

TEST_F(BinaryWriterSerializerTest, ValuesFollowRawAndLittleEndianInCallOrder)
{
    struct Case
    {
        const char* what;
        std::function<void(Serializer&)> write;
        std::string bytes;
    };
    const Case cases[] = {
        {"U32",
         [](Serializer& s)
         {
             U32 v = 0x01020304;
             s.Serialize(v);
         },
         std::string("\x04\x03\x02\x01", 4)},
        {"S16",
         [](Serializer& s)
         {
             S16 v = -2;
             s.Serialize(v);
         },
         std::string("\xFE\xFF", 2)},
        {"U64",
         [](Serializer& s)
         {
             U64 v = 0x0102030405060708ull;
             s.Serialize(v);
         },
         std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8)},
        {"bool",
         [](Serializer& s)
         {
             bool v = true;
             s.Serialize(v);
         },
         std::string("\x01", 1)},
        {"F32",
         [](Serializer& s)
         {
             F32 v = 1.0f;
             s.Serialize(v);
         },
         std::string("\x00\x00\x80\x3F", 4)},
        {"text", [](Serializer& s) { s.SerializeString("abc"); }, std::string("\x03\0\0\0abc", 7)},
        {"empty text", [](Serializer& s) { s.SerializeString(""); }, std::string(4, '\0')},
        {"wide text", [](Serializer& s) { s.SerializeString(u"A\u0142"); }, std::string("\x02\0\0\0A\0\x42\x01", 8)},
        {"counted text",
         [](Serializer& s)
         {
             char text[] = "ab\0d";
             s.SerializeString(text, 4);
         },
         std::string("\x04\0\0\0ab\0d", 8)},
        {"U16 array",
         [](Serializer& s)
         {
             U16 v[] = {1, 0x0203};
             s.SerializeArray(v, 2);
         },
         std::string("\x01\x00\x03\x02", 4)},
        {"bool array",
         [](Serializer& s)
         {
             bool v[] = {true, false};
             s.SerializeArray(v, 2);
         },
         std::string("\x01\x00", 2)},
        {"buffer",
         [](Serializer& s)
         {
             char v[] = "xyz";
             s.SerializeBuffer(v, 3);
         },
         "xyz"},
        {"labels and objects",
         [](Serializer& s)
         {
             s.SetLabel("L");
             s.SetLabel(u"W");
             s.BeginObject();
             s.EndObject();
         },
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BinaryWriterSerializer writer;
        ASSERT_TRUE(writer.Open("mem:value.bin", 0));
        c.write(writer);
        writer.Close();
        EXPECT_EQ(m_Files.Contents("value.bin"), Header + c.bytes);
    }
}

TEST_F(BinaryWriterSerializerTest, ATextLongerThanItsCountIsReportedAndCut)
{
    VimbleTest::RecordingAssertHandler asserts;
    BinaryWriterSerializer writer;
    ASSERT_TRUE(writer.Open("mem:cut.bin", 0));
    char text[] = "abcd";
    EXPECT_EQ(writer.SerializeString(text, 2), text);
    EXPECT_EQ(writer.SerializeString(static_cast<char*>(nullptr), 3), nullptr);
    writer.Close();
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"VIMBLE_NS::Zar::StringLength(pData) <= NbElement",
                                                              "pData != 0 || NbElement == 0"}));
    EXPECT_EQ(m_Files.Contents("cut.bin"), Header + std::string("\x02\0\0\0ab\0\0\0\0", 10));
}

TEST_F(BinaryWriterSerializerTest, AWriteThatFailsIsToldAtClose)
{
    BinaryWriterSerializer writer;
    EXPECT_FALSE(writer.Open("nodevice:x.bin", 0));
    ASSERT_TRUE(writer.Open("mem:full.bin", 0));
    m_Files.FailNextTransfer(Error::DeviceFull);
    U32 value = 1;
    writer.Serialize(value);
    writer.Close();
    EXPECT_TRUE(writer.HasFailed());
    ASSERT_TRUE(writer.Open("mem:full.bin", 0));
    EXPECT_FALSE(writer.HasFailed());
}
} // namespace
