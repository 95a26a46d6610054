#include "vimble/serialization/XMLWriterSerializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vimble;

namespace
{
const std::string Head =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- Version 3.0 DO NOT DELETE -->\n<vimble_xmlserializer>\n";
const std::string Tail = "</vimble_xmlserializer>";

class XMLWriterSerializerATest : public testing::Test
{
protected:
    XMLWriterSerializerATest() { m_Devices.Manager().RegisterDevice(&m_Files); }

    std::string Write(const std::function<void(XMLWriterSerializerA&)>& write)
    {
        XMLWriterSerializerA writer;
        EXPECT_TRUE(writer.Open("mem:out.xml", 0));
        write(writer);
        writer.Close();
        return m_Files.Contents("out.xml");
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Files;
};

TEST_F(XMLWriterSerializerATest, ValuesAreElementsAndObjectsEncloseTheirMembers)
{
    const std::string text = Write(
        [](Serializer& s)
        {
            s.BeginObject();
            s.SetLabel("Count");
            U32 count = 2;
            s.Serialize(count);
            s.SetLabel("Pad");
            s.BeginObject();
            s.SetLabel("Scale");
            F32 scale = 0.5f;
            s.Serialize(scale);
            s.EndObject();
            s.EndObject();
        });
    EXPECT_EQ(text,
              Head + "<Object>\n<Count Data = \"2\" />\n<Pad>\n  <Scale Data = \"0.5\" />\n</Pad>\n</Object>\n" + Tail);
}

TEST_F(XMLWriterSerializerATest, EndTagsComeFromTheOpenLabelledObjects)
{
    struct Case
    {
        const char* outerLabel;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "<Object>\n<SubObject>\n</SubObject>\n</Object>\n"},
        {"Config", "<Config>\n<SubObject>\n</SubObject>\n</Config>\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outerLabel ? c.outerLabel : "none");
        const std::string text = Write(
            [&c](Serializer& s)
            {
                if (c.outerLabel)
                    s.SetLabel(c.outerLabel);
                s.BeginObject();
                s.BeginObject();
                s.EndObject();
                s.EndObject();
            });
        EXPECT_EQ(text, Head + c.expected + Tail);
    }
}

TEST_F(XMLWriterSerializerATest, ValueTextsAreTheTextWritersInADataAttribute)
{
    struct Case
    {
        const char* what;
        std::function<void(Serializer&)> write;
        const char* element;
    };
    const Case cases[] = {
        {"F64 third",
         [](Serializer& s)
         {
             F64 v = 1.0 / 3.0;
             s.Serialize(v);
         },
         "<F64 Data = \"0.33333333 (BIN=4599676419421066581)\" />\n"},
        {"text", [](Serializer& s) { s.SerializeString("hey"); }, "<String Data = \"hey\" />\n"},
        {"wide text", [](Serializer& s) { s.SerializeString(u"A"); }, "<String Data = \"A {33#}\" />\n"},
        {"array",
         [](Serializer& s)
         {
             S8 v[] = {-1, 2};
             s.SetLabel("Pair");
             s.SerializeArray(v, 2);
         },
         "<Pair Data = \"{-1, 2}\" />\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Write(c.write), Head + c.element + Tail);
    }
}

TEST_F(XMLWriterSerializerATest, AWriterDestroyedOpenStillEndsTheRoot)
{
    {
        XMLWriterSerializerA writer;
        ASSERT_TRUE(writer.Open("mem:open.xml", 0));
    }
    EXPECT_EQ(m_Files.Contents("open.xml"), Head + Tail);
}

TEST_F(XMLWriterSerializerATest, ALabelWithABlankIsReportedAndRefused)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string text = Write(
        [](Serializer& s)
        {
            s.SetLabel("two words");
            U8 v = 1;
            s.Serialize(v);
        });
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"IsElementName(pLabel) / Spaces not allowed in XML tags\n"});
    // The value keeps its type's label, so the file still parses.
    EXPECT_EQ(text, Head + "<U8 Data = \"1\" />\n" + Tail);
}
} // namespace
