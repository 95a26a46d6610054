#include "vimble/serialization/BinaryReaderSerializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "support/SerializerPrimitiveCases.h"
#include "vimble/core/Error.h"
#include "vimble/memory/MemAlloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// "<Binary>", six zero bytes, the mark, version 3 and data version 0.
Bytes Header(char mark)
{
    return {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, static_cast<U8>(mark), 3, 0, 0, 0, 0};
}

Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

class BinaryReaderSerializerTest : public testing::Test
{
protected:
    BinaryReaderSerializerTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    void Put(const char* pName, const Bytes& bytes)
    {
        m_Memory.PutFile(pName, std::string(bytes.begin(), bytes.end()));
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(BinaryReaderSerializerTest, HeadersAreAcceptedOrRefusedAsCorrupted)
{
    const Bytes legacy = Text("<BinarySerializer>");
    const Bytes full = Header('L');
    struct Case
    {
        const char* name;
        Bytes file;
        bool accepted;
        U8 version;
        bool swapping;
        U32 dataVersion;
    };
    const Case cases[] = {
        {"little",
         {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'L', 3, 4, 3, 2, 1},
         true,
         3,
         false,
         0x01020304},
        {"big, version 0, data version never reversed",
         {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 9, 9, 9, 9, 9, 9, 'B', 0, 4, 3, 2, 1},
         true,
         0,
         true,
         0x01020304},
        {"legacy big", legacy + Bytes{100, 'B'}, true, 100, true, 0},
        {"legacy little", legacy + Bytes{100, 'L'}, true, 100, false, 0},
        {"version 4",
         {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'L', 4, 0, 0, 0, 0},
         false,
         0,
         false,
         0},
        {"mark X", {'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'X', 3, 0, 0, 0, 0}, false, 0, false, 0},
        {"legacy version 99", legacy + Bytes{99, 'L'}, false, 0, false, 0},
        {"cut inside the data version", Bytes(full.begin(), full.begin() + 16), false, 0, false, 0},
        {"empty", {}, false, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Put("in", c.file);
        BinaryReaderSerializer reader;
        Error::Clear();
        EXPECT_EQ(reader.Open("mem:in", 0), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(reader.GetVersion(), c.version);
            EXPECT_EQ(reader.IsSwapping(), c.swapping);
            EXPECT_EQ(reader.GetDataVersion(), c.dataVersion);
            EXPECT_EQ(Error::Get(), Error::Ok);
        }
        else
        {
            EXPECT_EQ(Error::Get(), Error::Corrupted);
        }
    }
}

TEST_F(BinaryReaderSerializerTest, EveryPrimitiveIsReadInEitherByteOrder)
{
    for (const VimbleTest::SerializerPrimitiveCase& c : VimbleTest::SerializerPrimitiveCases())
    {
        for (const char mark : {'L', 'B'})
        {
            SCOPED_TRACE(c.typeName + " " + mark);
            const Bytes& value = mark == 'L' ? c.little : c.big;
            Put("in", Header(mark) + value + VimbleTest::ArrayBytes(value));
            BinaryReaderSerializer reader;
            ASSERT_TRUE(reader.Open("mem:in", 0));
            EXPECT_TRUE(reader.IsReading());
            EXPECT_TRUE(c.readBack(reader));
            EXPECT_TRUE(c.readArrayBack(reader));
            EXPECT_FALSE(reader.HasRunDry());
        }
    }
}

TEST_F(BinaryReaderSerializerTest, AnyNonZeroByteIsTrue)
{
    Put("in", Header('L') + Bytes{7, 0, 7, 1});
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));
    Bool value = false;
    reader.Serialize(value);
    EXPECT_TRUE(value);
    Bool values[3] = {true, false, false};
    reader.SerializeArray(values, 3);
    EXPECT_EQ(std::vector<Bool>(values, values + 3), (std::vector<Bool>{false, true, true}));
}

TEST_F(BinaryReaderSerializerTest, StringsInEveryForm)
{
    Put("in", Header('B') + Bytes{3, 0, 0, 0} + Text("abc") + // counts are never reversed
                  Bytes{3, 0, 0, 0} + Text("xyz") +           //
                  Bytes{2, 0, 0, 0, 0xE9, 0, 0x02, 0x01} +    // wide characters neither
                  Bytes{0, 0, 0, 0} +                         //
                  Bytes{1, 0, 0, 0} + Text("hi"));
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));

    // The const form passes over the text and leaves its argument alone.
    const char* const pUntouched = "keep";
    reader.SerializeString(pUntouched);
    EXPECT_STREQ(pUntouched, "keep");

    char buffer[8] = "-------";
    EXPECT_EQ(reader.SerializeString(buffer, 7), buffer);
    EXPECT_STREQ(buffer, "xyz");

    WChar* const pWide = reader.SerializeString(static_cast<WChar*>(nullptr), Serializer::NoLimit);
    ASSERT_NE(pWide, nullptr);
    EXPECT_EQ(std::u16string(pWide), u"\u00E9\u0102");
    VIMBLE_FREE(pWide);

    // An empty text gives a buffer holding the terminator alone.
    char* const pEmpty = reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty[0], 0);
    VIMBLE_FREE(pEmpty);

    reader.SerializeString(static_cast<const WChar*>(u"")); // "hi" read as one wide character, dropped
    EXPECT_FALSE(reader.HasRunDry());
}

TEST_F(BinaryReaderSerializerTest, AStringLongerThanTheBufferIsCutAndTheRestReadNext)
{
    Put("in", Header('L') + Bytes{10, 0, 0, 0} + Text("abcdefghij"));
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));
    VimbleTest::RecordingAssertHandler asserts;
    char buffer[5];
    reader.SerializeString(buffer, 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"(pData == 0) || (NbElement <= NbMaxElement) / Can't read the whole string "
                                        "from the stream, you will probably get invalid data from the next reads"}));
    U16 next = 0;
    reader.Serialize(next);
    EXPECT_EQ(next, 'e' | ('f' << 8));
}

TEST_F(BinaryReaderSerializerTest, TheAllocatedTextComesFromTheReadersAllocator)
{
    Put("in", Header('L') + Bytes{3, 0, 0, 0} + Text("abc"));
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));
    VimbleTest::RecordingMemoryHook hook;
    char* const pText = reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
    ASSERT_EQ(hook.Calls().size(), 1u);
    const VimbleTest::HookCall& call = hook.Calls()[0];
    EXPECT_EQ(call.tag, "Vimble::BinarySerializer::String");
    EXPECT_EQ(call.objectType, "T");
    EXPECT_EQ(call.size, 4u);
    EXPECT_EQ(call.allocator, reader.GetAllocator());
    EXPECT_STREQ(pText, "abc");
    VIMBLE_FREE(pText);
}

TEST_F(BinaryReaderSerializerTest, PastTheEndValuesAreKeptAndArraysZeroed)
{
    // A U32 whole, then two bytes of the next.
    Put("in", Header('L') + Bytes{1, 0, 0, 0, 2, 0});
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));
    U32 first = 0;
    reader.Serialize(first);
    EXPECT_EQ(first, 1u);
    EXPECT_FALSE(reader.HasRunDry());
    U32 cut = 0xDEADBEEF;
    reader.Serialize(cut);
    EXPECT_EQ(cut, 0xDEADBEEFu);
    EXPECT_TRUE(reader.HasRunDry());

    Bool flag = true;
    F64 number = 2.0;
    reader.Serialize(flag);
    reader.Serialize(number);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 2.0);
    U16 values[2] = {7, 7};
    reader.SerializeArray(values, 2);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    char text[4] = "old";
    reader.SerializeString(text, 3);
    EXPECT_STREQ(text, "");

    // The array that the data cuts keeps its whole elements: two and a byte.
    Put("in", Header('B') + Bytes{0, 1, 0, 2, 0});
    ASSERT_TRUE(reader.Open("mem:in", 0));
    EXPECT_FALSE(reader.HasRunDry());
    U16 cutArray[3] = {9, 9, 9};
    reader.SerializeArray(cutArray, 3);
    EXPECT_EQ(std::vector<U16>(cutArray, cutArray + 3), (std::vector<U16>{1, 2, 0}));
    EXPECT_TRUE(reader.HasRunDry());
}

TEST_F(BinaryReaderSerializerTest, AStringCountBeyondTheDataGivesWhatIsThere)
{
    struct Case
    {
        const char* name;
        Bytes stored; // after the header
        std::string expected;
    };
    const Case cases[] = {
        {"count near 4 GB", Bytes{0xF0, 0xFF, 0xFF, 0xFF} + Text("abc"), "abc"},
        {"largest count", Bytes{0xFF, 0xFF, 0xFF, 0xFF} + Text("abc"), "abc"},
        {"count cut short", Bytes{5, 0}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Put("in", Header('L') + c.stored);
        BinaryReaderSerializer reader;
        ASSERT_TRUE(reader.Open("mem:in", 0));
        VimbleTest::RecordingMemoryHook hook;
        char* const pText = reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::string(pText), c.expected);
        EXPECT_TRUE(reader.HasRunDry());
        for (const VimbleTest::HookCall& call : hook.Calls())
            EXPECT_LE(call.size, 64u * 1024u + 1u); // never the stored count
        VIMBLE_FREE(pText);

        // Into a caller's buffer, and as wide text.
        ASSERT_TRUE(reader.Open("mem:in", 0));
        char buffer[8];
        VimbleTest::RecordingAssertHandler asserts; // the count is beyond the buffer too
        reader.SerializeString(buffer, 7);
        EXPECT_EQ(std::string(buffer), c.expected);
        ASSERT_TRUE(reader.Open("mem:in", 0));
        WChar* const pWide = reader.SerializeString(static_cast<WChar*>(nullptr), Serializer::NoLimit);
        ASSERT_NE(pWide, nullptr);
        EXPECT_EQ(std::u16string(pWide).size(), c.expected.size() / 2); // "abc" is one wide character and a byte
        VIMBLE_FREE(pWide);
    }
}

TEST_F(BinaryReaderSerializerTest, ALongTextGrowsAsItArrives)
{
    const std::string text(200000, 'q');
    Put("in", Header('L') + Bytes{0x40, 0x0D, 0x03, 0x00} + Text(text));
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:in", 0));
    char* const pText = reader.SerializeString(static_cast<char*>(nullptr), Serializer::NoLimit);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(std::string(pText), text);
    EXPECT_FALSE(reader.HasRunDry());
    VIMBLE_FREE(pText);
}

TEST_F(BinaryReaderSerializerTest, OpenRawPassesOverAForeignHeader)
{
    // A file with a header first: its data version stays.
    Put("framed", Bytes{'<', 'B', 'i', 'n', 'a', 'r', 'y', '>', 0, 0, 0, 0, 0, 0, 'L', 3, 4, 3, 2, 1});
    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:framed", 0));

    Put("in", Text("HEAD") + Bytes{0, 0, 1, 2} + Bytes{1, 2, 0, 0});
    ASSERT_TRUE(reader.OpenRaw("mem:in", BinaryReaderSerializer::BigEndian, 4));
    EXPECT_EQ(reader.GetVersion(), 0);
    EXPECT_EQ(reader.GetDataVersion(), 0x01020304u);
    EXPECT_TRUE(reader.IsSwapping());
    U32 value = 0;
    reader.Serialize(value);
    EXPECT_EQ(value, 0x0102u);

    ASSERT_TRUE(reader.OpenRaw("mem:in", BinaryReaderSerializer::LittleEndian, 8));
    reader.Serialize(value);
    EXPECT_EQ(value, 0x0201u);
    EXPECT_FALSE(reader.OpenRaw("mem:missing", BinaryReaderSerializer::LittleEndian, 0));
}

TEST_F(BinaryReaderSerializerTest, MisuseIsReported)
{
    Put("in", Header('L') + Bytes{1, 2, 3});
    BinaryReaderSerializer reader;
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(reader.Open(nullptr, 0));
    ASSERT_TRUE(reader.Open("mem:in", 0));
    reader.SerializeArray(static_cast<U8*>(nullptr), 2);
    reader.SerializeBuffer(nullptr, 1);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pFileName", "pData", "pData"}));
    U8 bytes[3] = {};
    reader.SerializeBuffer(bytes, 3); // nothing was read by the refused calls
    EXPECT_EQ(std::vector<U8>(bytes, bytes + 3), (std::vector<U8>{1, 2, 3}));
}
} // namespace
