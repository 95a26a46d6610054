// One record with every scalar type, arrays, nested objects and both string
// kinds goes through every format and width, written then read back by a
// single Serialize function, and comes back equal.
#include "vimble/serialization/BinaryReaderSerializer.h"
#include "vimble/serialization/BinaryWriterSerializer.h"
#include "vimble/serialization/BinaryWriterSerializerSwap.h"
#include "vimble/serialization/LabeledValue.h"
#include "vimble/serialization/TextReaderSerializer.h"
#include "vimble/serialization/TextWriterSerializer.h"
#include "vimble/serialization/VimbleStringSerialization.h"
#include "vimble/serialization/XMLReaderSerializer.h"
#include "vimble/serialization/XMLWriterSerializer.h"

#include "support/SerializerFileTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Vimble;

namespace
{
struct Inner
{
    S16 m_Offset = 0;
    F32 m_Weights[3] = {};

    void Serialize(Serializer& serializer)
    {
        SerializeLabeled(serializer, LabeledValue("Offset", m_Offset));
        serializer.SetLabel("Weights");
        serializer.SerializeArray(m_Weights, 3);
    }
};

struct AllKinds
{
    Bool m_Flag = false;
    S8 m_S8 = 0;
    U8 m_U8 = 0;
    S16 m_S16 = 0;
    U16 m_U16 = 0;
    S32 m_S32 = 0;
    U32 m_U32 = 0;
    S64 m_S64 = 0;
    U64 m_U64 = 0;
    F32 m_F32 = 0;
    F64 m_F64 = 0;
    F64 m_Third = 0;
    F64 m_Huge = 0;
    S32 m_Ints[4] = {};
    U8 m_Bytes[5] = {};
    Bool m_Flags[3] = {};
    VimbleStringA m_Narrow;
    VimbleStringW m_Wide;
    Inner m_Inner[2];

    void Serialize(Serializer& serializer)
    {
        SerializeLabeled(serializer, LabeledValue("Flag", m_Flag));
        SerializeLabeled(serializer, LabeledValue("S8", m_S8));
        SerializeLabeled(serializer, LabeledValue("U8", m_U8));
        SerializeLabeled(serializer, LabeledValue("S16", m_S16));
        SerializeLabeled(serializer, LabeledValue("U16", m_U16));
        SerializeLabeled(serializer, LabeledValue("S32", m_S32));
        SerializeLabeled(serializer, LabeledValue("U32", m_U32));
        SerializeLabeled(serializer, LabeledValue("S64", m_S64));
        SerializeLabeled(serializer, LabeledValue("U64", m_U64));
        SerializeLabeled(serializer, LabeledValue("F32", m_F32));
        SerializeLabeled(serializer, LabeledValue("F64", m_F64));
        SerializeLabeled(serializer, LabeledValue("Third", m_Third));
        SerializeLabeled(serializer, LabeledValue("Huge", m_Huge));
        serializer.SetLabel("Ints");
        serializer.SerializeArray(m_Ints, 4);
        serializer.SetLabel("Bytes");
        serializer.SerializeArray(m_Bytes, 5);
        serializer.SetLabel("Flags");
        serializer.SerializeArray(m_Flags, 3);
        SerializeLabeled(serializer, LabeledValue("Narrow", m_Narrow));
        SerializeLabeled(serializer, LabeledValue("Wide", m_Wide));
        BeginObject(serializer, "Outer");
        for (Inner& inner : m_Inner)
        {
            BeginObject(serializer, "Inner");
            inner.Serialize(serializer);
            serializer.EndObject();
        }
        serializer.EndObject();
    }
};

AllKinds MakeRecord()
{
    AllKinds record;
    record.m_Flag = true;
    record.m_S8 = -128;
    record.m_U8 = 255;
    record.m_S16 = -32768;
    record.m_U16 = 65535;
    record.m_S32 = std::numeric_limits<S32>::min();
    record.m_U32 = 0xFFFFFFFFu;
    record.m_S64 = std::numeric_limits<S64>::min();
    record.m_U64 = std::numeric_limits<U64>::max();
    record.m_F32 = -1.5f;
    record.m_F64 = 2.25;
    record.m_Third = 1.0 / 3.0;
    record.m_Huge = 1e65;
    record.m_Ints[0] = -1;
    record.m_Ints[1] = 0;
    record.m_Ints[2] = 7;
    record.m_Ints[3] = 123456789;
    const U8 bytes[5] = {0, 1, 127, 128, 255};
    std::memcpy(record.m_Bytes, bytes, sizeof bytes);
    record.m_Flags[0] = true;
    record.m_Flags[2] = true;
    record.m_Narrow = "a <b> & \"c\"";
    record.m_Wide = u"wide \u00E9\u4E2D";
    record.m_Inner[0].m_Offset = -3;
    record.m_Inner[0].m_Weights[0] = 0.25f;
    record.m_Inner[0].m_Weights[1] = -0.0f;
    record.m_Inner[0].m_Weights[2] = 1e30f;
    record.m_Inner[1].m_Offset = 4;
    record.m_Inner[1].m_Weights[1] = 3.0f;
    return record;
}

// Floats compare by their bits, so -0.0 and the exact fractions count.
template <class T> bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectEqual(const AllKinds& read, const AllKinds& written, const char* format)
{
    SCOPED_TRACE(format);
    EXPECT_EQ(read.m_Flag, written.m_Flag);
    EXPECT_EQ(read.m_S8, written.m_S8);
    EXPECT_EQ(read.m_U8, written.m_U8);
    EXPECT_EQ(read.m_S16, written.m_S16);
    EXPECT_EQ(read.m_U16, written.m_U16);
    EXPECT_EQ(read.m_S32, written.m_S32);
    EXPECT_EQ(read.m_U32, written.m_U32);
    EXPECT_EQ(read.m_S64, written.m_S64);
    EXPECT_EQ(read.m_U64, written.m_U64);
    EXPECT_TRUE(SameBits(read.m_F32, written.m_F32));
    EXPECT_TRUE(SameBits(read.m_F64, written.m_F64));
    EXPECT_TRUE(SameBits(read.m_Third, written.m_Third));
    EXPECT_TRUE(SameBits(read.m_Huge, written.m_Huge));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.m_Ints[i], written.m_Ints[i]) << i;
    EXPECT_EQ(0, std::memcmp(read.m_Bytes, written.m_Bytes, sizeof read.m_Bytes));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.m_Flags[i], written.m_Flags[i]) << i;
    EXPECT_STREQ(read.m_Narrow.CZar(), written.m_Narrow.CZar());
    EXPECT_EQ(std::u16string(read.m_Wide.CZar()), std::u16string(written.m_Wide.CZar()));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(read.m_Inner[i].m_Offset, written.m_Inner[i].m_Offset) << i;
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(SameBits(read.m_Inner[i].m_Weights[j], written.m_Inner[i].m_Weights[j])) << i << "," << j;
    }
}

class SerializerFormatsTest : public VimbleTest::SerializerFileTest
{
};

TEST_F(SerializerFormatsTest, ARecordOfEveryKindRoundTripsThroughEveryFormatAndWidth)
{
    using Make = std::function<std::unique_ptr<Serializer>()>;
    struct Case
    {
        const char* name;
        Make writer;
        Make reader;
    };
    const Case cases[] = {
        {"binary, little-endian", [] { return std::make_unique<BinaryWriterSerializer>(); },
         [] { return std::make_unique<BinaryReaderSerializer>(); }},
        {"binary, big-endian", [] { return std::make_unique<BinaryWriterSerializerSwap>(); },
         [] { return std::make_unique<BinaryReaderSerializer>(); }},
        {"text, 8-bit", [] { return std::make_unique<TextWriterSerializerA>(); },
         [] { return std::make_unique<TextReaderSerializerA>(); }},
        {"text, 16-bit", [] { return std::make_unique<TextWriterSerializerW>(); },
         [] { return std::make_unique<TextReaderSerializerW>(); }},
        {"XML, 8-bit", [] { return std::make_unique<XMLWriterSerializerA>(); },
         [] { return std::make_unique<XMLReaderSerializerA>(); }},
        {"XML, 16-bit", [] { return std::make_unique<XMLWriterSerializerW>(); },
         [] { return std::make_unique<XMLReaderSerializerW>(); }},
    };

    for (const Case& c : cases)
    {
        AllKinds written = MakeRecord();
        {
            const std::unique_ptr<Serializer> writer = c.writer();
            ASSERT_TRUE(writer->Open("mem:record", 0)) << c.name;
            written.Serialize(*writer);
            writer->Close();
        }
        AllKinds read;
        {
            const std::unique_ptr<Serializer> reader = c.reader();
            ASSERT_TRUE(reader->Open("mem:record", 0)) << c.name;
            read.Serialize(*reader);
            reader->Close();
        }
        ExpectEqual(read, written, c.name);
    }
}
} // namespace
