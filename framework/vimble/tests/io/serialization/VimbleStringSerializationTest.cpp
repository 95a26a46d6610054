#include "vimble/serialization/VimbleStringSerialization.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSerializer.h"
#include "vimble/serialization/BinaryReaderSerializer.h"
#include "vimble/serialization/BinaryWriterSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;

namespace
{
using Calls = std::vector<std::string>;

TEST(VimbleStringSerializationTest, FormatsBeforeVersion3WrapTheStringInAnObject)
{
    VimbleTest::MemorySystemScope memory;
    struct Case
    {
        U8 version;
        Calls writing;
        Calls reading;
    };
    const Case cases[] = {
        {2, {"BeginObject", "String6:abc/3", "EndObject"}, {"BeginObject", "String6:/4294967295", "EndObject"}},
        {3, {"String6:abc/3"}, {"String6:/4294967295"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        VimbleTest::RecordingSerializer writer(Serializer::Writing, c.version);
        VimbleStringA written("abc");
        SerializeString(writer, written);
        EXPECT_EQ(writer.Calls(), c.writing);

        VimbleTest::RecordingSerializer reader(Serializer::Reading, c.version);
        reader.SetReadText("read");
        VimbleStringA read("old text");
        SerializeString(reader, read);
        EXPECT_EQ(reader.Calls(), c.reading);
        EXPECT_STREQ(read.CZar(), "read");
    }
}

TEST(VimbleStringSerializationTest, NarrowAndWideStringsTravelThroughTheBinaryFormat)
{
    VimbleTest::DeviceManagerScope devices;
    VimbleTest::MemoryDevice memory;
    devices.Manager().RegisterDevice(&memory);
    {
        BinaryWriterSerializer writer;
        ASSERT_TRUE(writer.Open("mem:out", 0));
        VimbleStringA narrow("Skirmane");
        VimbleStringW wide(u"\u00C9t\u00E9");
        VimbleStringA empty;
        SerializeString(writer, narrow);
        SerializeString(writer, wide);
        SerializeString(writer, empty);
    }
    EXPECT_EQ(memory.Contents("out").substr(20),
              std::string("\x08\0\0\0Skirmane\x03\0\0\0\xC9\0t\0\xE9\0\0\0\0\0", 26));

    BinaryReaderSerializer reader;
    ASSERT_TRUE(reader.Open("mem:out", 0));
    VimbleStringA narrow;
    VimbleStringW wide;
    VimbleStringA empty("not empty");
    SerializeString(reader, narrow);
    SerializeString(reader, wide);
    SerializeString(reader, empty);
    EXPECT_STREQ(narrow.CZar(), "Skirmane");
    EXPECT_EQ(std::u16string(wide.CZar()), u"\u00C9t\u00E9");
    EXPECT_TRUE(empty.IsEmpty());
}
} // namespace
