#include "vimble/serialization/TextWriterSerializer.h"

#include "support/RecordingAssertHandler.h"
#include "support/SerializerFileTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>

using namespace Vimble;
using VimbleTest::InFile;
using VimbleTest::LengthBytes;

namespace
{
const std::string Header = "// This file has been generated with the VIMBLE Text Serializer\n"
                           "// Version 3.0\n";

// The decimal text of the bits of value as a double.
std::string Bits(F64 value)
{
    return std::to_string(std::bit_cast<U64>(value));
}

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

template <class Unit> class TextWriterSerializerTest : public VimbleTest::SerializerFileTest
{
protected:
    // The file that calls write, without its header lines.
    std::string Written(const std::function<void(Serializer&)>& calls)
    {
        {
            TextWriterSerializer<Unit> writer;
            EXPECT_TRUE(writer.Open("mem:out", 0));
            calls(writer);
            writer.Close();
            EXPECT_FALSE(writer.HasFailed());
        }
        const std::string file = Stored("out");
        const std::string header = InFile<Unit>(Header);
        EXPECT_EQ(file.substr(0, header.size()), header);
        return file.substr(std::min(header.size(), file.size()));
    }
};

using Units = testing::Types<Char, WChar>;
TYPED_TEST_SUITE(TextWriterSerializerTest, Units);

TYPED_TEST(TextWriterSerializerTest, ANewWriterWritesTheTwoHeaderLines)
{
    EXPECT_EQ(this->Written([](Serializer&) {}), "");
}

TEST(TextWriterSerializerVersionTest, TheDefaultDataVersionIsKeptPerWidth)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    TextWriterSerializerA::SetDefaultDataVersion(7);
    {
        TextWriterSerializerA narrow;
        TextWriterSerializerW wide;
        EXPECT_EQ(narrow.GetVersion(), 3);
        EXPECT_EQ(narrow.GetDataVersion(), 7u);
        EXPECT_EQ(wide.GetDataVersion(), 0u);
        narrow.Open("mem:narrow", 0);
        wide.Open("mem:wide", 0);
    }
    TextWriterSerializerA::SetDefaultDataVersion(0);
    EXPECT_EQ(memory.Contents("narrow"),
              "// This file has been generated with the VIMBLE Text Serializer\n// Version 3.7\n");
    EXPECT_EQ(memory.Contents("wide"), InFile<WChar>(Header));
}

TYPED_TEST(TextWriterSerializerTest, ScalarsAreWrittenUnderTheirTypeName)
{
    struct Case
    {
        std::function<void(Serializer&)> write;
        std::string expected;
    };
    auto value = [](auto v) { return [v](Serializer& s) mutable { s.Serialize(v); }; };
    const F64 third = 1.0 / 3;
    const F32 thirdF32 = 1.0f / 3;
    const F64 nan = std::bit_cast<F64>(U64{0x7FF8000000000123});
    const Case cases[] = {
        {value(Bool(true)), "Bool = TRUE\n"},
        {value(Bool(false)), "Bool = FALSE\n"},
        {value(F64(1)), "F64 = 1.0\n"},
        {value(F64(0.5)), "F64 = 0.5\n"},
        {value(F64(-2.25)), "F64 = -2.25\n"},
        {value(F64(100)), "F64 = 100.0\n"},
        {value(third), "F64 = 0.33333333 (BIN=" + Bits(third) + ")\n"},
        {value(F64(1e70)), "F64 = toobig (BIN=" + Bits(1e70) + ")\n"},
        {value(nan), "F64 = nan (BIN=" + Bits(nan) + ")\n"},
        {value(std::numeric_limits<F64>::infinity()), "F64 = +inf\n"},
        {value(-std::numeric_limits<F64>::infinity()), "F64 = -inf\n"},
        // The sign of zero is kept by the exact bits.
        {value(F64(-0.0)), "F64 = 0.0 (BIN=9223372036854775808)\n"},
        {value(F32(0.5f)), "F32 = 0.5\n"},
        {value(thirdF32), "F32 = 0.333333 (BIN=" + Bits(static_cast<F64>(thirdF32)) + ")\n"},
        {value(std::numeric_limits<S64>::min()), "S64 = -9223372036854775808\n"},
        {value(std::numeric_limits<U64>::max()), "U64 = 18446744073709551615\n"},
        {value(std::numeric_limits<S32>::min()), "S32 = -2147483648\n"},
        {value(std::numeric_limits<U32>::max()), "U32 = 4294967295\n"},
        {value(std::numeric_limits<S16>::min()), "S16 = -32768\n"},
        {value(std::numeric_limits<U16>::max()), "U16 = 65535\n"},
        {value(std::numeric_limits<S8>::min()), "S8 = -128\n"},
        {value(U8(255)), "U8 = 255\n"},
        {value(U8(0)), "U8 = 0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(this->Written(c.write), InFile<TypeParam>(c.expected)) << c.expected;
}

TYPED_TEST(TextWriterSerializerTest, ArraysAreWrittenInBracesUnderTheirTypeName)
{
    struct Case
    {
        std::function<void(Serializer&)> write;
        std::string expected;
    };
    auto array = [](auto first, auto second)
    {
        return [first, second](Serializer& s) mutable
        {
            decltype(first) values[] = {first, second};
            s.SerializeArray(values, 2);
        };
    };
    const Case cases[] = {
        {array(Bool(true), Bool(false)), "Bool_Array = {TRUE, FALSE}\n"},
        {array(F64(0.5), F64(1.0 / 3)), "F64_Array = {0.5, 0.33333333 (BIN=" + Bits(1.0 / 3) + ")}\n"},
        {array(F32(1), F32(2.5f)), "F32_Array = {1.0, 2.5}\n"},
        {array(S64(-1), S64(2)), "S64_Array = {-1, 2}\n"},
        {array(U64(1), U64(2)), "U64_Array = {1, 2}\n"},
        {array(S32(-1), S32(2)), "S32_Array = {-1, 2}\n"},
        {array(U32(1), U32(2)), "U32_Array = {1, 2}\n"},
        {array(S16(-1), S16(2)), "S16_Array = {-1, 2}\n"},
        {array(U16(1), U16(2)), "U16_Array = {1, 2}\n"},
        {array(S8(-1), S8(2)), "S8_Array = {-1, 2}\n"},
        {array(U8(1), U8(2)), "U8_Array = {1, 2}\n"},
        {[](Serializer& s)
         {
             U8 bytes[] = {1, 2, 255};
             s.SerializeBuffer(bytes, 3);
         },
         "Array = {1, 2, 255}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(this->Written(c.write), InFile<TypeParam>(c.expected)) << c.expected;
}

TYPED_TEST(TextWriterSerializerTest, ASmallObjectIsWrittenAsTheSampleFile)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U32 count = 2;
            U8 small = 7;
            F32 scale = 0.5f;
            F32 values[] = {1.0f, 2.5f};
            s.BeginObject();
            s.SetLabel("Count");
            s.Serialize(count);
            s.Serialize(small);
            s.SetLabel("Pad");
            s.BeginObject();
            s.SetLabel("Scale");
            s.Serialize(scale);
            s.SerializeArray(values, 2);
            s.EndObject();
            s.EndObject();
        });
    EXPECT_EQ(body, InFile<TypeParam>("Count = 2\n"
                                      "U8 = 7\n"
                                      "[Pad]\n"
                                      "  Scale = 0.5\n"
                                      "  F32_Array = {1.0, 2.5}\n"));
}

TYPED_TEST(TextWriterSerializerTest, EachObjectLevelIndentsTwoBlanksMore)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 value = 1;
            s.BeginObject();
            s.Serialize(value);
            s.BeginObject(); // unlabelled
            s.Serialize(value);
            s.SetLabel(u"Inner");
            s.BeginObject();
            s.Serialize(value);
            s.EndObject();
            s.Serialize(value);
            s.EndObject();
            s.Serialize(value);
            s.EndObject();
        });
    EXPECT_EQ(body, InFile<TypeParam>("U8 = 1\n"
                                      "[SubObject]\n"
                                      "  U8 = 1\n"
                                      "  [Inner]\n"
                                      "    U8 = 1\n"
                                      "  U8 = 1\n"
                                      "U8 = 1\n"));
}

TYPED_TEST(TextWriterSerializerTest, LongArraysBreakAfterTheSeparatorThatReachesColumn70)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 values[30];
            std::fill(std::begin(values), std::end(values), U8(100));
            s.SetLabel("U8_Array");
            s.SerializeArray(values, 30);
        });
    // The column counts bytes: the 8-bit line holds 12 elements and goes on
    // under the first one; the 16-bit line ("U8_Array = {" counting 16)
    // holds 6 and goes on 16 blanks in.
    const std::string narrow12(12, ' ');
    const std::string wide16(16, ' ');
    const std::string expected = std::is_same_v<TypeParam, Char>
                                     ? "U8_Array = {" + Repeat("100, ", 12) + "\n" + narrow12 + Repeat("100, ", 12) +
                                           "\n" + narrow12 + Repeat("100, ", 5) + "100}\n"
                                     : "U8_Array = {" + Repeat("100, ", 6) +
                                           Repeat("\n" + wide16 + Repeat("100, ", 6), 3) + "\n" + wide16 +
                                           Repeat("100, ", 5) + "100}\n";
    EXPECT_EQ(body, InFile<TypeParam>(expected));
}

TYPED_TEST(TextWriterSerializerTest, AnArrayOfNoElementIsReportedAndWrittenAsEmptyBraces)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U32 none[1] = {};
            s.SerializeArray(none, 0);
            s.SerializeArray(static_cast<U8*>(nullptr), 3);
        });
    EXPECT_EQ(body, InFile<TypeParam>("U32_Array = {}\nU8_Array = {}\n"));
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"NbElement > 0", "pData"}));
}

TYPED_TEST(TextWriterSerializerTest, ALabelNamesTheNextItemOnly)
{
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U16 value = 3;
            s.SetLabel("Width");
            s.Serialize(value);
            s.Serialize(value);
            s.SetLabel("First");
            s.SetLabel(u"Second"); // either form replaces the other
            s.Serialize(value);
        });
    EXPECT_EQ(body, InFile<TypeParam>("Width = 3\nU16 = 3\nSecond = 3\n"));
}

TYPED_TEST(TextWriterSerializerTest, ALabelHoldingAnEqualsSignIsRefused)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 value = 1;
            s.SetLabel("Kept");
            s.SetLabel("a=b");
            s.Serialize(value);
            s.SetLabel(u"=");
            s.Serialize(value);
        });
    // "a=b = 1" would read back as the label "a" and the text "b = 1".
    EXPECT_EQ(body, InFile<TypeParam>("U8 = 1\nU8 = 1\n"));
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"Zar::Find(pLabel, '=') == 0", "Zar::Find(pLabel, '=') == 0"}));
}

TYPED_TEST(TextWriterSerializerTest, AnEndObjectWithoutItsBeginObjectIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string body = this->Written(
        [](Serializer& s)
        {
            U8 value = 1;
            s.EndObject();
            s.BeginObject();
            s.BeginObject();
            s.Serialize(value);
        });
    EXPECT_EQ(body, InFile<TypeParam>("[SubObject]\n  U8 = 1\n"));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_Depth >= 0"});
}

TYPED_TEST(TextWriterSerializerTest, OpeningAgainStartsAtTheOutermostLevel)
{
    TextWriterSerializer<TypeParam> writer;
    ASSERT_TRUE(writer.Open("mem:first", 0));
    writer.BeginObject();
    writer.BeginObject();
    writer.BeginObject();
    ASSERT_TRUE(writer.Open("mem:second", 0));
    U8 value = 4;
    writer.Serialize(value);
    writer.Close();
    EXPECT_EQ(this->Stored("second"), InFile<TypeParam>(Header + "U8 = 4\n"));
}

TEST(TextWriterSerializerLabelTest, LabelsAreWrittenInTheFileWidthByLowByteOrWidened)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    U8 value = 1;
    {
        TextWriterSerializerA narrow;
        narrow.Open("mem:narrow", 0);
        narrow.SetLabel(u"\u00E9\u0141"); // the low bytes E9 and 41
        narrow.Serialize(value);
        TextWriterSerializerW wide;
        wide.Open("mem:wide", 0);
        wide.SetLabel("\xE9");
        wide.Serialize(value);
    }
    EXPECT_EQ(memory.Contents("narrow"), Header + "\xE9"
                                                  "A = 1\n");
    EXPECT_EQ(memory.Contents("wide"), InFile<WChar>(Header + "\xE9 = 1\n"));
}

TEST(TextWriterSerializerStringTest, StringsFollowTheirLengthInFourRawBytes)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    const std::string text32 = "abcdefghijklmnopqrstuvwxyz012345";
    {
        TextWriterSerializerA narrow;
        TextWriterSerializerW wide;
        for (Serializer* pWriter : std::initializer_list<Serializer*>{&narrow, &wide})
        {
            pWriter->Open(pWriter == &narrow ? "mem:narrow" : "mem:wide", 0);
            pWriter->SetLabel("Name");
            pWriter->SerializeString(text32.c_str());
            std::string buffer = "xy";
            pWriter->SerializeString(buffer.data(), 5); // written up to its terminator
            pWriter->SerializeString(u"A");
            pWriter->SerializeString(u"");
        }
    }
    // The wide string of the letter A: its bytes 41 00 give the groups 16, 16, 0.
    EXPECT_EQ(memory.Contents("narrow"), Header + "Name = " + LengthBytes(32) + text32 + "\n" + //
                                             "Value = " + LengthBytes(2) + "xy\n" +             //
                                             "Value = " + LengthBytes(7) + "A {11!}\n" +        //
                                             "Value = " + LengthBytes(3) + " {}\n");
    EXPECT_EQ(memory.Contents("wide"),
              InFile<WChar>(Header + "Name = ") + LengthBytes(32) + InFile<WChar>(text32 + "\nValue = ") +
                  LengthBytes(2) + InFile<WChar>("xy\nValue = ") + LengthBytes(7) + InFile<WChar>("A {11!}\nValue = ") +
                  LengthBytes(3) + InFile<WChar>(" {}\n"));
}

TEST(TextWriterSerializerStringTest, WideStringCodesTakeSixBitsPerCharacter)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    struct Case
    {
        std::u16string text;
        std::string stored;
    };
    const Case cases[] = {
        // 41 00 42 00: 010000 010000 000001 000010 000000 00(0000).
        {u"AB", "AB {11\"#!!}"},
        // FF FF: 111111 111111 1111(00) from '!' on.
        {u"\uFFFF", "\xFF {``]}"},
        // A zero low byte has a stand-in in the preview: 00 01 gives 000000 000000 0001(00).
        {u"\u0100", "? {!!%}"},
    };
    for (const Case& c : cases)
    {
        {
            TextWriterSerializerA writer;
            writer.Open("mem:out", 0);
            writer.SerializeString(c.text.c_str());
        }
        EXPECT_EQ(memory.Contents("out"),
                  Header + "Value = " + LengthBytes(static_cast<U32>(c.stored.size())) + c.stored + "\n");
    }
}

TEST(TextWriterSerializerStringTest, AStringLongerThanItsCountIsReportedAndCut)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    VimbleTest::RecordingAssertHandler asserts;
    {
        TextWriterSerializerA writer;
        writer.Open("mem:out", 0);
        char text[] = "abcdef";
        writer.SerializeString(text, 3);
        writer.SerializeString(static_cast<char*>(nullptr), 2);
        char16_t wide[] = u"abcdef";
        writer.SerializeString(wide, 6);
    }
    EXPECT_EQ(memory.Contents("out"), Header + "Value = " + LengthBytes(3) + "abc\n" + //
                                          "Value = " + LengthBytes(0) + "\n" +         //
                                          "Value = " + LengthBytes(25) + "abcdef {91\"C!'-!:!\"F!'9!}\n");
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"Zar::StringLength(pData) <= NbElement", "pData"}));
}

TEST(TextWriterSerializerFailureTest, OpenFailsWithoutAFileAndOnANullName)
{
    VimbleTest::DeviceManagerScope devices;
    TextWriterSerializerA writer;
    EXPECT_FALSE(writer.Open("nodevice:out", 0));
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(writer.Open(nullptr, 0));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"pFileName"});
}
} // namespace
