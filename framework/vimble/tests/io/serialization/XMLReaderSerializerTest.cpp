#include "vimble/serialization/XMLReaderSerializer.h"

#include "support/RecordingAssertHandler.h"
#include "support/SerializerFileTest.h"
#include "support/SerializerPrimitiveCases.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/serialization/XMLWriterSerializer.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>

using namespace Vimble;
using VimbleTest::InFile;

namespace
{
const std::string Opening = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                            "<!-- Version 3.0 DO NOT DELETE -->\n"
                            "<vimble_xmlserializer>\n";
const std::string Closing = "</vimble_xmlserializer>";

template <class Unit> class XMLReaderSerializerTest : public VimbleTest::SerializerFileTest
{
protected:
    void WriteFile(const std::function<void(Serializer&)>& write)
    {
        XMLWriterSerializer<Unit> writer;
        ASSERT_TRUE(writer.Open("mem:file", 0));
        write(writer);
    }
    // A file of the given root content (narrow text in the file's units).
    bool OpenContent(const std::string& content) { return OpenText(Opening + content + Closing); }
    bool OpenText(const std::string& text)
    {
        Put("file", InFile<Unit>(text));
        return m_Reader.Open("mem:file", 0);
    }

    XMLReaderSerializer<Unit> m_Reader;
};

using Units = testing::Types<Char, WChar>;
TYPED_TEST_SUITE(XMLReaderSerializerTest, Units);

TYPED_TEST(XMLReaderSerializerTest, EveryPrimitiveReadsBackAloneAndInArrays)
{
    const auto cases = VimbleTest::SerializerPrimitiveCases();
    this->WriteFile(
        [&](Serializer& s)
        {
            s.BeginObject();
            for (const auto& c : cases)
            {
                c.write(s);
                c.writeArray(s);
            }
            s.EndObject();
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    EXPECT_EQ(this->m_Reader.GetVersion(), 3);
    this->m_Reader.BeginObject();
    for (const auto& c : cases)
    {
        EXPECT_TRUE(c.readBack(this->m_Reader)) << c.typeName;
        EXPECT_TRUE(c.readArrayBack(this->m_Reader)) << c.typeName;
    }
    this->m_Reader.EndObject();
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(XMLReaderSerializerTest, FloatsReadBackBitForBit)
{
    const F64 doubles[] = {1.0 / 3,
                           -0.0,
                           1e70,
                           std::bit_cast<F64>(U64{0x7FF8000000000123}),
                           -std::numeric_limits<F64>::infinity(),
                           std::numeric_limits<F64>::denorm_min()};
    const F32 floats[] = {1.0f / 3, -0.0f, std::numeric_limits<F32>::max(), std::numeric_limits<F32>::denorm_min()};
    this->WriteFile(
        [&](Serializer& s)
        {
            for (F64 value : doubles)
                s.Serialize(value);
            for (F32 value : floats)
                s.Serialize(value);
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    for (const F64 expected : doubles)
    {
        F64 value = 0;
        this->m_Reader.Serialize(value);
        EXPECT_EQ(std::bit_cast<U64>(value), std::bit_cast<U64>(expected)) << expected;
    }
    for (const F32 expected : floats)
    {
        F32 value = 0;
        this->m_Reader.Serialize(value);
        EXPECT_EQ(std::bit_cast<U32>(value), std::bit_cast<U32>(expected)) << expected;
    }
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(XMLReaderSerializerTest, StringsReadBackWithTheirMarkupCharacters)
{
    std::u16string longWide;
    for (U32 i = 0; i < 400; ++i)
        longWide.push_back(static_cast<char16_t>(0x20 + (i * 389) % 0xFFDF)); // no zero
    const std::string narrow[] = {"", "a\"b<c>&d'e", "&lt; stays", std::string(300, 'x'), "two\nlines\tand a tab"};
    const std::u16string wide[] = {u"A", u"", u"\u3000\u0100", longWide};
    this->WriteFile(
        [&](Serializer& s)
        {
            for (const std::string& text : narrow)
                s.SerializeString(text.c_str());
            for (const std::u16string& text : wide)
                s.SerializeString(text.c_str());
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    for (const std::string& text : narrow)
    {
        char* const pText = this->m_Reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::string(pText), text);
        VIMBLE_FREE(pText);
    }
    for (const std::u16string& text : wide)
    {
        WChar* const pText = this->m_Reader.SerializeString(static_cast<WChar*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::u16string(pText), text);
        VIMBLE_FREE(pText);
    }
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(XMLReaderSerializerTest, AStringLongerThanTheBufferIsReportedAndCut)
{
    ASSERT_TRUE(this->OpenContent("<String Data = \"abcdef\" />\n<String Data = \"A {33#}\" />\n"
                                  "<String Data = \"abcd\" />\n"));
    VimbleTest::RecordingAssertHandler asserts;
    char text[5] = {};
    WChar none[1] = {u'x'};
    char exact[5] = {};
    this->m_Reader.SerializeString(text, 4);
    this->m_Reader.SerializeString(none, 0);
    this->m_Reader.SerializeString(exact, 4);
    EXPECT_EQ(std::string(text), "abcd");
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(std::string(exact), "abcd");
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"CumulativeSize <= NbMaxElement", "CumulativeSize <= NbMaxElement"}));
}

TYPED_TEST(XMLReaderSerializerTest, HandWrittenElementsReadInDocumentOrder)
{
    ASSERT_TRUE(this->OpenContent("<!-- a comment between elements -->\n"
                                  "<Flag Data = \"true\" />\n"
                                  "<Flag Data=\"1\"/>\n"
                                  "<Other Data = \"12\" />\n"
                                  "<NoData />\n"
                                  "<Third Data = \"0.5 (BIN=4607182418800017408)\" />\n"
                                  "<List Data = \"{1,\n\t2}\" />\n"));
    Bool flags[2] = {false, true};
    this->m_Reader.Serialize(flags[0]);
    EXPECT_FALSE(this->m_Reader.HasFailed());
    this->m_Reader.Serialize(flags[1]); // not the format's Bool text
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(this->m_Reader.HasFailed());
    {
        // A label only checks the element's name: the value is read all the same.
        VimbleTest::RecordingAssertHandler asserts;
        U32 value = 0;
        this->m_Reader.SetLabel("Expected");
        this->m_Reader.SetLabel("Later"); // the first label pending stays
        this->m_Reader.Serialize(value);
        EXPECT_EQ(value, 12u);
        EXPECT_EQ(asserts.Conditions(),
                  std::vector<std::string>{"m_StringTag.Empty() || m_currentXmlNode->GetName() == m_StringTag"});
    }
    S8 missing = 9;
    this->m_Reader.SetLabel(u"NoData");
    this->m_Reader.Serialize(missing);
    EXPECT_EQ(missing, 0);
    F64 third = 0;
    this->m_Reader.Serialize(third);
    EXPECT_EQ(third, 1.0); // the BIN part decides
    U8 list[3] = {7, 7, 7};
    this->m_Reader.SerializeArray(list, 3);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], 7); // not in the attribute: kept
}

TYPED_TEST(XMLReaderSerializerTest, ObjectsAreEnteredAndLeftWhateverWasReadInside)
{
    ASSERT_TRUE(this->OpenContent("<Object>\n"
                                  "<A Data = \"1\" />\n"
                                  "<Pad>\n"
                                  "  <B Data = \"2\" />\n"
                                  "  <C Data = \"3\" />\n"
                                  "</Pad>\n"
                                  "<Empty>\n"
                                  "</Empty>\n"
                                  "<D Data = \"4\" />\n"
                                  "</Object>\n"
                                  "<E Data = \"5\" />\n"));
    auto read = [this]
    {
        U16 value = 99;
        this->m_Reader.Serialize(value);
        return value;
    };
    this->m_Reader.BeginObject();
    EXPECT_EQ(read(), 1);
    this->m_Reader.BeginObject(); // Pad, left after one member
    EXPECT_EQ(read(), 2);
    this->m_Reader.EndObject();
    this->m_Reader.BeginObject(); // Empty
    EXPECT_FALSE(this->m_Reader.HasFailed());
    EXPECT_EQ(read(), 0); // no member to read
    EXPECT_TRUE(this->m_Reader.HasFailed());
    this->m_Reader.EndObject();
    EXPECT_EQ(read(), 4);
    EXPECT_EQ(read(), 0);         // past the last member: nothing, not the last again
    this->m_Reader.BeginObject(); // no element to enter
    EXPECT_EQ(read(), 0);
    this->m_Reader.EndObject();
    this->m_Reader.EndObject();
    EXPECT_EQ(read(), 5);
    VimbleTest::RecordingAssertHandler asserts;
    this->m_Reader.EndObject();
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_pObjectNode != m_pRootNode"});
}

TYPED_TEST(XMLReaderSerializerTest, ArraysOfAnotherSizeOrShapeReadWhatTheyHold)
{
    ASSERT_TRUE(this->OpenContent("<A Data = \"{1, 2, 3}\" />\n"
                                  "<B Data = \"1, 2}\" />\n"
                                  "<C Data = \"{TRUE, true, 1, FALSE}\" />\n"
                                  "<D Data = \"{1, x}\" />\n"));
    S32 two[2] = {9, 9};
    this->m_Reader.SerializeArray(two, 2); // one more in the text
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    EXPECT_TRUE(this->m_Reader.HasFailed());
    S32 kept[2] = {9, 9};
    this->m_Reader.SerializeArray(kept, 2); // no '{'
    EXPECT_EQ(kept[0], 9);
    Bool flags[4] = {false, false, true, true};
    this->m_Reader.SerializeArray(flags, 4);
    EXPECT_EQ(flags[0], true);
    EXPECT_EQ(flags[1], true);
    EXPECT_EQ(flags[2], false);
    EXPECT_EQ(flags[3], false);
    U64 bad[2] = {9, 9};
    this->m_Reader.SerializeArray(bad, 2);
    EXPECT_EQ(bad[0], 1u);
    EXPECT_EQ(bad[1], 0u);
    U8 past[1] = {9};
    this->m_Reader.SerializeArray(past, 1); // no element left
    EXPECT_EQ(past[0], 9);
}

TYPED_TEST(XMLReaderSerializerTest, TheVersionCommentAndTheRootDecideWhetherAFileOpens)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const std::string root = "<vimble_xmlserializer>\n<A Data = \"1\" />\n</vimble_xmlserializer>";
    struct Case
    {
        const char* name;
        std::string text;
        bool opens;
        U8 version;
        U32 dataVersion;
    };
    const Case cases[] = {
        {"written", declaration + "<!-- Version 3.0 DO NOT DELETE -->\n" + root, true, 3, 0},
        {"older", declaration + "<!-- Version 2.5 DO NOT DELETE -->\n" + root, true, 2, 5},
        {"no blank", declaration + "<!--VERSION 1.4294967295-->\n" + root, true, 1, 4294967295u},
        {"no comment", declaration + root, false, 0, 0},
        {"another word", declaration + "<!-- Release 3.0 -->\n" + root, false, 0, 0},
        {"no data version", declaration + "<!-- Version 3 -->\n" + root, false, 0, 0},
        {"not a number", declaration + "<!-- Version x.0 -->\n" + root, false, 0, 0},
        {"beyond 8 bits", declaration + "<!-- Version 256.0 -->\n" + root, false, 0, 0},
        {"not parsed", declaration + "<!-- Version 3.0 -->\n<vimble_xmlserializer>\n<A Data = \"1\" />\n</other>",
         false, 3, 0},
        {"no root", declaration + "<!-- Version 3.0 -->\n<other>\n<A/>\n</other>", false, 3, 0},
        {"empty root", declaration + "<!-- Version 3.0 -->\n<vimble_xmlserializer>\n</vimble_xmlserializer>", false, 3,
         0},
    };
    for (const Case& c : cases)
    {
        XMLReaderSerializer<TypeParam> reader;
        this->Put("file", InFile<TypeParam>(c.text));
        EXPECT_EQ(reader.Open("mem:file", 0), c.opens) << c.name;
        EXPECT_EQ(reader.GetVersion(), c.version) << c.name;
        EXPECT_EQ(reader.GetDataVersion(), c.dataVersion) << c.name;
    }
    XMLReaderSerializer<TypeParam> reader;
    EXPECT_FALSE(reader.Open("mem:missing", 0));
}

TYPED_TEST(XMLReaderSerializerTest, ReadingWithoutADocumentIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    U8 value = 9;
    this->m_Reader.Serialize(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(this->m_Reader.HasFailed());
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_currentXmlNode"});
}

TEST(XMLReaderSerializerLegacyTest, RawMarkupCharactersOfOlderWritersStillRead)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    // Older writers put the code raw into the attribute: 00 30 19 00 gives
    // the groups 0, 3, 0, 25, 0, 0.
    memory.PutFile("file", Opening + "<String Data = \"?? {#&#<##}\" />\n" + Closing);
    XMLReaderSerializerA reader;
    ASSERT_TRUE(reader.Open("mem:file", 0));
    WChar text[3] = {};
    reader.SerializeString(text, 2);
    EXPECT_EQ(std::u16string(text), u"\u3000\u0019");
    EXPECT_FALSE(reader.HasFailed());
}
} // namespace
