#include "vimble/serialization/XMLWriterSerializer.h"

#include "support/RecordingAssertHandler.h"
#include "support/SerializerFileTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

using namespace Vimble;
using VimbleTest::InFile;

namespace
{
const std::string Opening = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                            "<!-- Version 3.0 DO NOT DELETE -->\n"
                            "<vimble_xmlserializer>\n";
const std::string Closing = "</vimble_xmlserializer>";

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

template <class Unit> class XMLWriterSerializerTest : public VimbleTest::SerializerFileTest
{
protected:
    // The file that calls write, without the lines around the root's content.
    std::string Written(const std::function<void(Serializer&)>& calls)
    {
        {
            XMLWriterSerializer<Unit> writer;
            EXPECT_TRUE(writer.Open("mem:out", 0));
            calls(writer);
            writer.Close();
            EXPECT_FALSE(writer.HasFailed());
        }
        const std::string file = Stored("out");
        const std::string opening = InFile<Unit>(Opening);
        const std::string closing = InFile<Unit>(Closing);
        EXPECT_EQ(file.substr(0, opening.size()), opening);
        EXPECT_GE(file.size(), opening.size() + closing.size());
        EXPECT_EQ(file.substr(file.size() - std::min(file.size(), closing.size())), closing);
        return file.substr(opening.size(), file.size() - opening.size() - closing.size());
    }
};

using Units = testing::Types<Char, WChar>;
TYPED_TEST_SUITE(XMLWriterSerializerTest, Units);

TYPED_TEST(XMLWriterSerializerTest, TheRootEndTagEndsTheFileWithoutALineEnd)
{
    EXPECT_EQ(this->Written([](Serializer&) {}), "");
}

TYPED_TEST(XMLWriterSerializerTest, ADumpIsWrittenElementByElement)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U32 count = 2;
            F32 scale = 0.5f;
            s.BeginObject();
            s.SetLabel("Count");
            s.Serialize(count);
            s.SetLabel("Pad");
            s.BeginObject();
            s.SetLabel("Scale");
            s.Serialize(scale);
            s.EndObject();
            s.EndObject();
        });
    EXPECT_EQ(body, InFile<TypeParam>("<Object>\n"
                                      "<Count Data = \"2\" />\n"
                                      "<Pad>\n"
                                      "  <Scale Data = \"0.5\" />\n"
                                      "</Pad>\n"
                                      "</Object>\n"));
}

TYPED_TEST(XMLWriterSerializerTest, EndTagsRepeatTheirStartTags)
{
    struct Case
    {
        const char* name;
        std::function<void(Serializer&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"unlabelled",
         [](Serializer& s)
         {
             s.BeginObject();
             s.BeginObject();
             s.EndObject();
             s.EndObject();
         },
         "<Object>\n<SubObject>\n</SubObject>\n</Object>\n"},
        {"labelled outermost",
         [](Serializer& s)
         {
             s.SetLabel(u"Config");
             s.BeginObject();
             s.BeginObject();
             s.BeginObject();
             s.EndObject();
             s.EndObject();
             s.EndObject();
         },
         "<Config>\n<SubObject>\n  <SubObject>\n</SubObject>\n</SubObject>\n</Config>\n"},
        {"a label pending at EndObject",
         [](Serializer& s)
         {
             s.SetLabel("Pad");
             s.BeginObject();
             s.SetLabel("Pad");
             s.EndObject();
             s.BeginObject();
             s.SetLabel("Other");
             s.EndObject();
         },
         "<Pad>\n</Pad>\n<Object>\n</Object>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(this->Written(c.write), InFile<TypeParam>(c.expected)) << c.name;
}

TYPED_TEST(XMLWriterSerializerTest, ValuesAndArraysKeepTheTextFormatsTexts)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            Bool flag = true;
            F64 third = 1.0 / 3;
            S64 negative = -5;
            U8 small = 7;
            U16 values[] = {1, 2, 3};
            U8 bytes[] = {0, 255};
            s.Serialize(flag);
            s.Serialize(third);
            s.Serialize(negative);
            s.SetLabel("Small");
            s.Serialize(small);
            s.SerializeArray(values, 3);
            s.SerializeBuffer(bytes, 2);
        });
    EXPECT_EQ(body, InFile<TypeParam>("<Bool Data = \"TRUE\" />\n"
                                      "<F64 Data = \"0.33333333 (BIN=" +
                                      std::to_string(std::bit_cast<U64>(1.0 / 3)) +
                                      ")\" />\n"
                                      "<S64 Data = \"-5\" />\n"
                                      "<Small Data = \"7\" />\n"
                                      "<U16_Array Data = \"{1, 2, 3}\" />\n"
                                      "<Array Data = \"{0, 255}\" />\n"));
}

TYPED_TEST(XMLWriterSerializerTest, LongArraysWrapInsideTheAttribute)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 values[30];
            std::fill(std::begin(values), std::end(values), U8(100));
            s.SerializeArray(values, 30);
        });
    // The column counts the label and 3 for " = " in both widths, and the
    // "{" as 1 or 2.
    const std::string narrow12(12, ' ');
    const std::string wide13(13, ' ');
    const std::string elements =
        std::is_same_v<TypeParam, Char>
            ? Repeat("100, ", 12) + "\n" + narrow12 + Repeat("100, ", 12) + "\n" + narrow12 + Repeat("100, ", 5)
            : Repeat("100, ", 6) + Repeat("\n" + wide13 + Repeat("100, ", 6), 3) + "\n" + wide13 + Repeat("100, ", 5);
    EXPECT_EQ(body, InFile<TypeParam>("<U8_Array Data = \"{" + elements + "100}\" />\n"));
}

TYPED_TEST(XMLWriterSerializerTest, StringsAreTheAttributeTextWithMarkupAsEntities)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            s.SetLabel("Name");
            s.SerializeString("a\"b<c>&d'e");
            s.SerializeString(u"A");
            // 00 30: the groups 0, 3, 0 give '#', '&' and '#'.
            s.SerializeString(u"\u3000");
        });
    EXPECT_EQ(body, InFile<TypeParam>("<Name Data = \"a&quot;b&lt;c&gt;&amp;d'e\" />\n"
                                      "<String Data = \"A {33#}\" />\n"
                                      "<String Data = \"? {#&amp;#}\" />\n"));
}

TYPED_TEST(XMLWriterSerializerTest, ALabelThatCannotNameAnElementIsRefused)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 value = 1;
            s.SetLabel("two words");
            s.Serialize(value);
            s.SetLabel(u"a<b");
            s.BeginObject();
            s.SetLabel("");
            s.Serialize(value);
            s.SetLabel("a=b");
            s.Serialize(value);
            s.EndObject();
        });
    EXPECT_EQ(body, InFile<TypeParam>("<U8 Data = \"1\" />\n<Object>\n<U8 Data = \"1\" />\n<U8 Data = \"1\" />\n"
                                      "</Object>\n"));
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"IsElementName(pLabel) / Spaces not allowed in XML tags\n",
                                        "IsElementName(pLabel) / Markup characters not allowed in XML tags\n",
                                        "IsElementName(pLabel) / Empty XML tags not allowed\n",
                                        "Zar::Find(pLabel, '=') == 0 / "}));
}

TYPED_TEST(XMLWriterSerializerTest, AnEndObjectWithoutItsBeginObjectIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(this->Written([](Serializer& s) { s.EndObject(); }), "");
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"!m_Elements.IsEmpty()"});
}

TYPED_TEST(XMLWriterSerializerTest, ClosingEndsTheObjectsLeftOpenAndTheRoot)
{
    VimbleTest::RecordingAssertHandler asserts;
    {
        XMLWriterSerializer<TypeParam> writer;
        ASSERT_TRUE(writer.Open("mem:open", 0));
        writer.SetLabel("Left");
        writer.BeginObject();
        writer.BeginObject();
    } // destroyed without Close
    EXPECT_EQ(this->Stored("open"),
              InFile<TypeParam>(Opening + "<Left>\n<SubObject>\n</SubObject>\n</Left>\n" + Closing));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_Elements.IsEmpty()"});
}

TYPED_TEST(XMLWriterSerializerTest, OpeningAgainEndsThePreviousFile)
{
    XMLWriterSerializer<TypeParam> writer;
    ASSERT_TRUE(writer.Open("mem:first", 0));
    U8 value = 1;
    writer.Serialize(value);
    ASSERT_TRUE(writer.Open("mem:second", 0));
    writer.Close();
    EXPECT_EQ(this->Stored("first"), InFile<TypeParam>(Opening + "<U8 Data = \"1\" />\n" + Closing));
    EXPECT_EQ(this->Stored("second"), InFile<TypeParam>(Opening + Closing));
}

TEST(XMLWriterSerializerVersionTest, TheDataVersionIsTheTextWritersOfTheSameWidth)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    TextWriterSerializerA::SetDefaultDataVersion(5);
    {
        XMLWriterSerializerA narrow;
        XMLWriterSerializerW wide;
        narrow.Open("mem:narrow", 0);
        wide.Open("mem:wide", 0);
    }
    TextWriterSerializerA::SetDefaultDataVersion(0);
    EXPECT_EQ(memory.Contents("narrow"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                         "<!-- Version 3.5 DO NOT DELETE -->\n"
                                         "<vimble_xmlserializer>\n" +
                                             Closing);
    EXPECT_EQ(memory.Contents("wide"), InFile<WChar>(Opening + Closing));
}
} // namespace
