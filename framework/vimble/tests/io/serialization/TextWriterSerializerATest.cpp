#include "vimble/serialization/TextWriterSerializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vimble;

namespace
{
const std::string Header = "// This file has been generated with the VIMBLE Text Serializer\n// Version 3.0\n";

class TextWriterSerializerATest : public testing::Test
{
protected:
    TextWriterSerializerATest() { m_Devices.Manager().RegisterDevice(&m_Files); }

    std::string Write(const std::function<void(TextWriterSerializerA&)>& write)
    {
        TextWriterSerializerA writer;
        EXPECT_TRUE(writer.Open("mem:out.txt", 0));
        write(writer);
        writer.Close();
        return m_Files.Contents("out.txt");
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Files;
};

TEST_F(TextWriterSerializerATest, WritesOneLinePerValueAndIndentsNestedObjects)
{
    const std::string text = Write(
        [](Serializer& s)
        {
            s.BeginObject();
            s.SetLabel("Count");
            U32 count = 2;
            s.Serialize(count);
            U8 small = 7;
            s.Serialize(small);
            s.SetLabel("Pad");
            s.BeginObject();
            s.SetLabel("Scale");
            F32 scale = 0.5f;
            s.Serialize(scale);
            F32 values[] = {1.0f, 2.5f};
            s.SerializeArray(values, 2);
            s.EndObject();
            s.EndObject();
        });
    EXPECT_EQ(text, Header + "Count = 2\nU8 = 7\n[Pad]\n  Scale = 0.5\n  F32_Array = {1.0, 2.5}\n");
}

TEST_F(TextWriterSerializerATest, FloatsThatDoNotReadBackCarryTheirBits)
{
    struct Case
    {
        const char* what;
        std::function<void(Serializer&)> write;
        const char* line;
    };
    const Case cases[] = {
        {"F64 third",
         [](Serializer& s)
         {
             F64 v = 1.0 / 3.0;
             s.Serialize(v);
         },
         "F64 = 0.33333333 (BIN=4599676419421066581)\n"},
        {"F32 third",
         [](Serializer& s)
         {
             F32 v = 1.0f / 3.0f;
             s.Serialize(v);
         },
         "F32 = 0.333333 (BIN=4599676419600023552)\n"},
        {"F32 half",
         [](Serializer& s)
         {
             F32 v = 0.5f;
             s.Serialize(v);
         },
         "F32 = 0.5\n"},
        {"F64 hundred",
         [](Serializer& s)
         {
             F64 v = 100.0;
             s.Serialize(v);
         },
         "F64 = 100.0\n"},
        {"S64",
         [](Serializer& s)
         {
             S64 v = -5;
             s.Serialize(v);
         },
         "S64 = -5\n"},
        {"Bool",
         [](Serializer& s)
         {
             bool v = true;
             s.Serialize(v);
         },
         "Bool = TRUE\n"},
        {"Buffer",
         [](Serializer& s)
         {
             U8 v[] = {1, 200};
             s.SerializeBuffer(v, 2);
         },
         "Array = {1, 200}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Write(c.write), Header + c.line);
    }
}

TEST_F(TextWriterSerializerATest, LongArraysWrapUnderTheirFirstElement)
{
    const std::string text = Write(
        [](Serializer& s)
        {
            U32 values[40];
            for (U32 i = 0; i < 40; ++i)
                values[i] = i;
            s.SerializeArray(values, 40);
        });
    const std::string indent(13, ' ');
    EXPECT_EQ(text, Header + "U32_Array = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, \n" + indent +
                        "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, \n" + indent +
                        "32, 33, 34, 35, 36, 37, 38, 39}\n");
}

TEST_F(TextWriterSerializerATest, StringsCarryTheirLengthAsBinary)
{
    EXPECT_EQ(Write([](Serializer& s) { s.SerializeString("hey"); }),
              Header + std::string("Value = \x03\0\0\0hey\n", 16));
    // A wide text: the preview, then its bytes 41 00 as the groups 16, 16, 0 from "!".
    EXPECT_EQ(Write([](Serializer& s) { s.SerializeString(u"A"); }), Header + std::string("Value = \x07\0\0\0"
                                                                                          "A {11!}\n",
                                                                                          20));
}

TEST_F(TextWriterSerializerATest, ALabelWithAnEqualsSignIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    Write([](Serializer& s) { s.SetLabel("a=b"); });
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"Zar::Find(pLabel, '=') == 0"});
}
} // namespace
