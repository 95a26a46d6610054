#include "vimble/serialization/LabeledValue.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;

namespace
{
using Calls = std::vector<std::string>;

TEST(LabeledValueTest, TheLabelComesFirstThenTheValuesOwnOperation)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingSerializer writer(Serializer::Writing);
    U32 count = 3;
    U16 vendor = 0x45E;
    bool enabled = true;
    F32 scale = 0.5f;
    VimbleStringA name("Pad");
    // Each helper answers the serializer, so calls chain.
    SerializeLabeled(SerializeLabeled(writer, LabeledValue("Count", count)), LabeledValue(u"VendorID", vendor));
    SerializeLabeled(writer, LabeledValue("Enabled", enabled));
    SerializeLabeled(writer, LabeledValue(u"Scale", scale));
    SerializeLabeled(writer, LabeledValue(u"Name", name));
    EXPECT_EQ(writer.Calls(), (Calls{"Label:Count", "U32:3", "LabelW:VendorID", "U16:1118", "Label:Enabled", "Bool:1",
                                     "LabelW:Scale", "F32:0.5", "LabelW:Name", "String6:Pad/3"}));
}

TEST(LabeledValueTest, AReaderFillsTheLabelledValues)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingSerializer reader(Serializer::Reading);
    reader.SetReadValue(9);
    reader.SetReadText("read");
    U64 big = 0;
    S32 signedValue = 0;
    VimbleStringW name;
    SerializeLabeled(reader, LabeledValue("Big", big));
    SerializeLabeled(reader, LabeledValue("Signed", signedValue));
    SerializeLabeled(reader, LabeledValue(u"Name", name));
    EXPECT_EQ(big, 9u);
    EXPECT_EQ(signedValue, 9);
    EXPECT_EQ(std::u16string(name.CZar()), u"read");
}

TEST(LabeledValueTest, WriteOnlyFormsAndLabelledObjects)
{
    VimbleTest::MemorySystemScope memory;
    VimbleTest::RecordingSerializer writer(Serializer::Writing);
    BeginObject(writer, u"ControllerSchemes");
    WriteLabeled(writer, u"Count", U32{2});
    WriteLabeled(writer, u"Vendor", "Maker");
    BeginObject(writer, "Scheme");
    WriteLabeled(writer, "Id", U8{7});
    WriteLabeled(writer, "Buttons", U16{12});
    WriteLabeled(writer, "Offset", S32{-4});
    WriteLabeled(writer, "Size", U64{1} << 40);
    WriteLabeled(writer, "Title", "Pad");
    writer.EndObject();
    writer.EndObject();
    EXPECT_EQ(writer.Calls(), (Calls{"LabelW:ControllerSchemes",
                                     "BeginObject",
                                     "LabelW:Count",
                                     "U32:2",
                                     "LabelW:Vendor",
                                     "String5:Maker",
                                     "Label:Scheme",
                                     "BeginObject",
                                     "Label:Id",
                                     "U8:7",
                                     "Label:Buttons",
                                     "U16:12",
                                     "Label:Offset",
                                     "S32:-4",
                                     "Label:Size",
                                     "U64:1099511627776",
                                     "Label:Title",
                                     "String5:Pad",
                                     "EndObject",
                                     "EndObject"}));
}
} // namespace
