#include "vimble/serialization/TextReaderSerializer.h"

#include "support/RecordingAssertHandler.h"
#include "support/SerializerFileTest.h"
#include "support/SerializerPrimitiveCases.h"
#include "vimble/core/Error.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/serialization/TextWriterSerializer.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Vimble;
using VimbleTest::InFile;
using VimbleTest::LengthBytes;

namespace
{
const std::string Header = "// This file has been generated with the VIMBLE Text Serializer\n"
                           "// Version 3.0\n";

template <class Unit> class TextReaderSerializerTest : public VimbleTest::SerializerFileTest
{
protected:
    // Writes a file with write, then opens a reader on it.
    void WriteFile(const std::function<void(Serializer&)>& write)
    {
        TextWriterSerializer<Unit> writer;
        ASSERT_TRUE(writer.Open("mem:file", 0));
        write(writer);
    }
    // A file of the header and body (narrow text in the file's units).
    bool OpenText(const std::string& body) { return OpenBytes(InFile<Unit>(Header + body)); }
    bool OpenBytes(const std::string& bytes)
    {
        Put("file", bytes);
        return m_Reader.Open("mem:file", 0);
    }

    TextReaderSerializer<Unit> m_Reader;
};

using Units = testing::Types<Char, WChar>;
TYPED_TEST_SUITE(TextReaderSerializerTest, Units);

TYPED_TEST(TextReaderSerializerTest, EveryPrimitiveReadsBackAloneAndInArrays)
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
    this->m_Reader.BeginObject();
    for (const auto& c : cases)
    {
        EXPECT_TRUE(c.readBack(this->m_Reader)) << c.typeName;
        EXPECT_TRUE(c.readArrayBack(this->m_Reader)) << c.typeName;
    }
    this->m_Reader.EndObject();
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(TextReaderSerializerTest, FloatsReadBackBitForBit)
{
    const F64 doubles[] = {1.0 / 3,
                           -0.0,
                           1e70,
                           1e60,
                           0.1,
                           -123456.789,
                           std::bit_cast<F64>(U64{0x7FF8000000000123}),
                           std::numeric_limits<F64>::infinity(),
                           -std::numeric_limits<F64>::infinity(),
                           std::numeric_limits<F64>::max(),
                           std::numeric_limits<F64>::min(),
                           std::numeric_limits<F64>::denorm_min()};
    const F32 floats[] = {1.0f / 3,
                          -0.0f,
                          0.5f,
                          1e30f,
                          std::bit_cast<F32>(U32{0x7FC00123}),
                          std::numeric_limits<F32>::max(),
                          std::numeric_limits<F32>::min(),
                          std::numeric_limits<F32>::denorm_min()};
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

TYPED_TEST(TextReaderSerializerTest, TheSecondHeaderLineGivesTheVersions)
{
    struct Case
    {
        std::string secondLine;
        bool accepted;
        U32 error;
        U8 version;
        U32 dataVersion;
    };
    const Case cases[] = {
        {"// Version 2.5", true, Error::Ok, 2, 5},
        {"// Version 3.4294967295", true, Error::Ok, 3, 4294967295u},
        {"// Version 4.0", false, Error::WrongVersion, 0, 0},
        {"// Version 300.0", false, Error::WrongVersion, 0, 0},
        {"// Version 99999999999.0", false, Error::WrongVersion, 0, 0},
        {"// version 3.0", false, Error::Corrupted, 0, 0},
        {"// Version 3", false, Error::Corrupted, 0, 0},
        {"// Version .0", false, Error::Corrupted, 0, 0},
        {"// Version 3.x", false, Error::Corrupted, 0, 0},
        {"// Version 3.4294967296", false, Error::Corrupted, 0, 0},
        {"", false, Error::Corrupted, 0, 0},
    };
    for (const Case& c : cases)
    {
        this->Put("file", InFile<TypeParam>("// anything\n" + c.secondLine + "\n"));
        Error::Clear();
        TextReaderSerializer<TypeParam> reader;
        EXPECT_EQ(reader.Open("mem:file", 0), c.accepted) << c.secondLine;
        EXPECT_EQ(Error::Get(), c.error) << c.secondLine;
        EXPECT_EQ(reader.GetVersion(), c.version) << c.secondLine;
        EXPECT_EQ(reader.GetDataVersion(), c.dataVersion) << c.secondLine;
    }
    // A file of the other width has no header of this one.
    this->Put("file", InFile<std::conditional_t<std::is_same_v<TypeParam, Char>, WChar, Char>>(Header));
    TextReaderSerializer<TypeParam> reader;
    EXPECT_FALSE(reader.Open("mem:file", 0));
}

TYPED_TEST(TextReaderSerializerTest, HandWrittenValueTexts)
{
    ASSERT_TRUE(this->OpenText("Bool = false\n"
                               "Bool = FALSE\n"
                               "\n"
                               "    Bool = TRUE\n"
                               "\t\t\n"
                               "Any label at all = 42\n"
                               "F64 = 0.25 (BIN=4607182418800017408)\n"
                               "F64 = toobig (BIN=4607182418800017408)\n"
                               "F64 = 1.5e2\n"
                               "S32 =    -17\n"
                               "F32 = 2.5\n"));
    Bool flags[3] = {true, true, false};
    for (Bool& flag : flags)
        this->m_Reader.Serialize(flag);
    EXPECT_EQ(flags[0], false);
    EXPECT_EQ(flags[1], false);
    EXPECT_EQ(flags[2], true);
    U16 answer = 0;
    this->m_Reader.Serialize(answer);
    EXPECT_EQ(answer, 42);
    F64 exact = 0;
    F64 big = 0;
    F64 exponent = 0;
    this->m_Reader.Serialize(exact); // the BIN part decides: 1.0
    this->m_Reader.Serialize(big);
    this->m_Reader.Serialize(exponent);
    EXPECT_EQ(exact, 1.0);
    EXPECT_EQ(big, 1.0);
    EXPECT_EQ(exponent, 150.0);
    S32 negative = 0;
    this->m_Reader.Serialize(negative);
    EXPECT_EQ(negative, -17);
    F32 single = 0;
    this->m_Reader.Serialize(single);
    EXPECT_EQ(single, 2.5f);
    EXPECT_FALSE(this->m_Reader.HasFailed());

    // Any other Bool text reads as true, but is not the format's.
    ASSERT_TRUE(this->OpenText("Bool = 1\n"));
    Bool one = false;
    this->m_Reader.Serialize(one);
    EXPECT_TRUE(one);
    EXPECT_TRUE(this->m_Reader.HasFailed());
}

TYPED_TEST(TextReaderSerializerTest, ObjectsAndWrappedArraysReadBack)
{
    U32 values[40];
    for (U32 i = 0; i < 40; ++i)
        values[i] = i * 1000003u;
    this->WriteFile(
        [&](Serializer& s)
        {
            U8 depth = 0;
            s.BeginObject();
            s.Serialize(depth);
            s.SetLabel("Values");
            s.BeginObject();
            s.SerializeArray(values, 40);
            s.BeginObject();
            depth = 2;
            s.Serialize(depth);
            s.EndObject();
            s.EndObject();
            depth = 9;
            s.Serialize(depth);
            s.EndObject();
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    U8 depths[3] = {};
    U32 read[40] = {};
    this->m_Reader.BeginObject();
    this->m_Reader.Serialize(depths[0]);
    this->m_Reader.BeginObject();
    this->m_Reader.SerializeArray(read, 40);
    this->m_Reader.BeginObject();
    this->m_Reader.Serialize(depths[1]);
    this->m_Reader.EndObject();
    this->m_Reader.EndObject();
    this->m_Reader.Serialize(depths[2]);
    this->m_Reader.EndObject();
    EXPECT_TRUE(std::equal(std::begin(values), std::end(values), std::begin(read)));
    EXPECT_EQ(depths[1], 2);
    EXPECT_EQ(depths[2], 9);
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(TextReaderSerializerTest, StringsReadBackWhateverTheirLengthBytesAndCharacters)
{
    const std::string texts[] = {
        std::string(32, 'a'),       // the length bytes begin with a blank
        std::string(10, 'b'),       // ... with a line feed
        std::string(13, 'c'),       // ... with a carriage return
        "",                         //
        std::string(300, 'd'),      // grown from the first buffer
        "two\nlines\r\nand more\n", // line ends inside the string
        "\xE9t\xE9",
    };
    this->WriteFile(
        [&](Serializer& s)
        {
            for (const std::string& text : texts)
                s.SerializeString(text.c_str());
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    for (const std::string& text : texts)
    {
        char* const pRead = this->m_Reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(std::string(pRead), text);
        VIMBLE_FREE(pRead);
    }
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(TextReaderSerializerTest, WideStringsReadBack)
{
    std::u16string longText;
    for (U32 i = 0; i < 700; ++i)
        longText.push_back(static_cast<char16_t>(0x20 + (i * 97) % 0xFFDF)); // no zero
    const std::u16string texts[] = {u"A", u"", u"\u0100\u0200", u"caf\u00E9 \u20AC", longText};
    this->WriteFile(
        [&](Serializer& s)
        {
            for (const std::u16string& text : texts)
                s.SerializeString(text.c_str());
            s.SerializeString(u"dropped");
            U8 after = 5;
            s.Serialize(after);
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    for (const std::u16string& text : texts)
    {
        WChar* const pRead = this->m_Reader.SerializeString(static_cast<WChar*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(std::u16string(pRead), text);
        VIMBLE_FREE(pRead);
    }
    const WChar kept[] = u"kept";
    this->m_Reader.SerializeString(kept); // passed over, the argument untouched
    EXPECT_EQ(std::u16string(kept), u"kept");
    U8 after = 0;
    this->m_Reader.Serialize(after);
    EXPECT_EQ(after, 5);
    EXPECT_FALSE(this->m_Reader.HasFailed());
}

TYPED_TEST(TextReaderSerializerTest, AStringLongerThanTheBufferIsReportedCutAndPassedOver)
{
    this->WriteFile(
        [](Serializer& s)
        {
            s.SerializeString("abcdefghij");
            s.SerializeString(u"abcdefghij");
            s.SerializeString("abcd");
            U16 after = 0x3635;
            s.Serialize(after);
        });
    ASSERT_TRUE(this->m_Reader.Open("mem:file", 0));
    VimbleTest::RecordingAssertHandler asserts;
    char narrow[5] = {};
    WChar wide[5] = {};
    char exact[5] = {};
    EXPECT_EQ(this->m_Reader.SerializeString(narrow, 4), narrow);
    EXPECT_EQ(this->m_Reader.SerializeString(wide, 4), wide);
    this->m_Reader.SerializeString(exact, 4); // a text of exactly the buffer's size fits
    U16 after = 0;
    this->m_Reader.Serialize(after);
    EXPECT_EQ(std::string(narrow), "abcd");
    EXPECT_EQ(std::u16string(wide), u"abcd");
    EXPECT_EQ(std::string(exact), "abcd");
    EXPECT_EQ(after, 0x3635);
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"CumulativeSize <= NbMaxElement", "CumulativeSize <= NbMaxElement"}));
}

TEST(TextReaderSerializerWideTest, TheStoredTextOfTheLetterAReadsBackAsOneCharacter)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    memory.PutFile("a", Header + "Value = " + LengthBytes(7) + "A {11!}\n");
    memory.PutFile("w", InFile<WChar>(Header + "Value = ") + LengthBytes(7) + InFile<WChar>("A {11!}\n"));
    TextReaderSerializerA narrow;
    TextReaderSerializerW wide;
    ASSERT_TRUE(narrow.Open("mem:a", 0));
    ASSERT_TRUE(wide.Open("mem:w", 0));
    for (Serializer* pReader : std::initializer_list<Serializer*>{&narrow, &wide})
    {
        WChar text[8] = {u'x', u'x'};
        pReader->SerializeString(text, 7);
        EXPECT_EQ(std::u16string(text), u"A");
    }
}

// ---- Bad data ----------------------------------------------------------------------------

// One read, telling what it gave: each value followed by a blank.
using Read = std::function<std::string(Serializer&)>;

template <class T> Read Values(int count)
{
    return [count](Serializer& s)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            T value = T(99);
            s.Serialize(value);
            text += std::to_string(+value) + " ";
        }
        return text;
    };
}

template <class T> Read Array(U32 count)
{
    return [count](Serializer& s)
    {
        std::unique_ptr<T[]> values(new T[count]);
        std::fill(values.get(), values.get() + count, T(99));
        s.SerializeArray(values.get(), count);
        std::string text;
        for (U32 i = 0; i < count; ++i)
            text += std::to_string(+values[i]) + " ";
        return text;
    };
}

Read Objects(int count)
{
    return [count](Serializer& s)
    {
        for (int i = 0; i < count; ++i)
            s.BeginObject();
        return std::string();
    };
}

Read Text(U32 bufferSize)
{
    return [bufferSize](Serializer& s)
    {
        std::vector<char> buffer(bufferSize + 1, 'x');
        s.SerializeString(buffer.data(), bufferSize);
        return "'" + std::string(buffer.data()) + "' ";
    };
}

struct BadDataCase
{
    const char* name;
    std::string body;
    std::vector<Read> reads; // in this order
    std::string expected;
    std::vector<std::string> reports;
};

const std::string Unfolded = "U8_Array = {1, 2,\n    3,\n    4}\n";

const BadDataCase BadDataCases[] = {
    {"no ' = '", "U8 7\nU8 = 9\n", {Values<U8>(2)}, "0 9 ", {}},
    {"not a number", "U8 = x\nU8 = 9\n", {Values<U8>(2)}, "0 9 ", {}},
    {"text after the number", "U8 = 7x\n", {Values<U8>(1)}, "7 ", {}},
    {"beyond the type", "U8 = 256\nS8 = -129\nU8 = 9\n", {Values<U8>(1), Values<S8>(1), Values<U8>(1)}, "0 0 9 ", {}},
    {"negative unsigned", "U32 = -1\n", {Values<U32>(1)}, "0 ", {}},
    {"bad floats",
     "F64 = abc\nF64 = 1e9999\nF64 = 1e400\nF64 = -\nF64 = toobig\nF64 = 0." + std::string(400, '9') + "\nF64 = 2\n",
     {Values<F64>(7)},
     "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 2.000000 ",
     {}},
    {"array without '}'", "U8_Array = {1, 2\nU8 = 5\n", {Array<U8>(3), Values<U8>(1)}, "1 2 0 5 ", {}},
    {"array without '{'", "U8_Array = 1, 2}\nU8 = 5\n", {Array<U8>(2), Values<U8>(1)}, "0 0 5 ", {}},
    {"array shorter than asked", "U8_Array = {1, 2}\nU8 = 5\n", {Array<U8>(3), Values<U8>(1)}, "1 2 0 5 ", {}},
    {"array longer than asked", "U8_Array = {1, 2, 3}\nU8 = 5\n", {Array<U8>(2), Values<U8>(1)}, "1 2 5 ", {}},
    {"wrapped array read shorter", Unfolded + "U8 = 5\n", {Array<U8>(1), Values<U8>(1)}, "1 5 ", {}},
    {"bad array elements", "Bool_Array = {TRUE, FALSE, 1, maybe}\n", {Array<Bool>(4)}, "1 0 1 1 ", {}},
    {"line beyond the line buffer", std::string(600, 'x') + " = 1\nU8 = 5\n", {Values<U8>(2)}, "0 5 ", {}},
    {"no object header",
     "U8 = 5\n",
     {Objects(2), Values<U8>(1)},
     "5 ",
     {"Zar::Find(m_InputBuffer, ('[')) != 0 && Zar::Find(m_InputBuffer, (']')) != 0"}},
    {"object header without ']'",
     "[Pad\nU8 = 5\n",
     {Objects(2), Values<U8>(1)},
     "5 ",
     {"Zar::Find(m_InputBuffer, ('[')) != 0 && Zar::Find(m_InputBuffer, (']')) != 0"}},
    {"string without ' = '", "Value\nU8 = 5\n", {Text(3), Values<U8>(1)}, "'' 5 ", {}},
    {"past the end",
     "",
     {Values<Bool>(1), Objects(2), Text(3), Values<F32>(1), Array<S16>(2)},
     "0 '' 0.000000 0 0 ",
     {}},
};

TYPED_TEST(TextReaderSerializerTest, BadDataReadsAsZeroWithoutDrawingInWhatFollows)
{
    for (const BadDataCase& c : BadDataCases)
    {
        VimbleTest::RecordingAssertHandler asserts;
        ASSERT_TRUE(this->OpenText(c.body)) << c.name;
        std::string result;
        for (const Read& read : c.reads)
            result += read(this->m_Reader);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_TRUE(this->m_Reader.HasFailed()) << c.name;
        EXPECT_EQ(asserts.Conditions(), c.reports) << c.name;
    }
}

TEST(TextReaderSerializerBadStringTest, StringsCutShortOrLongerThanTheirLengthStayInStep)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    struct Case
    {
        const char* name;
        std::string body;
        std::string text;
        U8 after; // what a U8 read next gives
        bool failed;
    };
    const Case cases[] = {
        {"data ends in the characters", "Value = " + LengthBytes(100) + "abc", "abc", 0, true},
        {"data ends in the length", std::string("Value = \x05\0", 10), "", 0, true},
        {"line longer than the length", "Value = " + LengthBytes(2) + "abc\nU8 = 5\n", "ab", 5, true},
        {"blank line and carriage returns around it", "\r\n  Value = " + LengthBytes(2) + "ab\r\nU8 = 5\n", "ab", 5,
         false},
    };
    for (const Case& c : cases)
    {
        memory.PutFile("file", Header + c.body);
        TextReaderSerializerA reader;
        ASSERT_TRUE(reader.Open("mem:file", 0));
        char* const pText = reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
        EXPECT_EQ(std::string(pText), c.text) << c.name;
        VIMBLE_FREE(pText);
        U8 after = 0;
        reader.Serialize(after);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(reader.HasFailed(), c.failed) << c.name;
    }
}

TEST(TextReaderSerializerBadStringTest, AWideStringTextWithoutItsCodeIsReportedAndReadsEmpty)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    memory.PutFile("file",
                   Header + "Value = " + LengthBytes(4) + "nope\n" + "Value = " + LengthBytes(6) + "A {11!\nU8 = 5\n");
    TextReaderSerializerA reader;
    ASSERT_TRUE(reader.Open("mem:file", 0));
    VimbleTest::RecordingAssertHandler asserts;
    WChar text[4] = {u'x'};
    reader.SerializeString(text, 3);
    EXPECT_EQ(std::u16string(text), u"");
    text[0] = u'x';
    reader.SerializeString(text, 3);
    EXPECT_EQ(std::u16string(text), u"");
    U8 after = 0;
    reader.Serialize(after);
    EXPECT_EQ(after, 5);
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"*p == ' '"});
}

TEST(TextReaderSerializerBadStringTest, AnOddByteAtTheEndOfA16BitFileIsNoCharacter)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    memory.PutFile("file", InFile<WChar>(Header + "U8 = 7\nU8 = 8") + "9");
    TextReaderSerializerW reader;
    ASSERT_TRUE(reader.Open("mem:file", 0));
    U8 values[3] = {};
    for (U8& value : values)
        reader.Serialize(value);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 8);
    EXPECT_EQ(values[2], 0);
    EXPECT_TRUE(reader.HasFailed());
}
} // namespace
