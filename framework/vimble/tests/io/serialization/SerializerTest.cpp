#include "vimble/serialization/Serializer.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSerializer.h"
#include "support/TemporaryFolder.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/serialization/BinaryReaderSerializer.h"
#include "vimble/serialization/BinaryWriterSerializer.h"
#include "vimble/serialization/BinaryWriterSerializerSwap.h"
#include "vimble/serialization/LabeledValue.h"
#include "vimble/string/VimbleBasicString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;

namespace
{
// ---- Slot order ---------------------------------------------------------------

// The virtual-table entry that a pointer to a virtual member names. Under the
// Itanium C++ ABI (g++ on x86_64) such a pointer holds 1 + the entry's byte
// offset; the virtual destructor takes the first two entries, so the slot s
// of the interface is the entry s + 1.
template <class Member> std::size_t EntryOf(Member member)
{
    struct Representation
    {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Representation));
    Representation representation;
    std::memcpy(&representation, &member, sizeof representation);
    EXPECT_EQ(representation.pointer % sizeof(void*), 1u) << "not a virtual member";
    return (representation.pointer - 1) / sizeof(void*);
}

TEST(SerializerTest, TheVirtualOperationsKeepTheirSlotOrder)
{
    using S = Serializer;
    struct Case
    {
        std::size_t entry;
        std::size_t slot;
        const char* name;
    };
    const Case cases[] = {
        {EntryOf(static_cast<Bool (S::*)(const Char*, U32)>(&S::Open)), 1, "Open"},
        {EntryOf(&S::Close), 2, "Close"},
        {EntryOf(static_cast<void (S::*)(const WChar*)>(&S::SerializeString)), 3, "SerializeString(const WChar*)"},
        {EntryOf(static_cast<WChar* (S::*)(WChar*, U32)>(&S::SerializeString)), 4, "SerializeString(WChar*, U32)"},
        {EntryOf(static_cast<void (S::*)(const Char*)>(&S::SerializeString)), 5, "SerializeString(const Char*)"},
        {EntryOf(static_cast<Char* (S::*)(Char*, U32)>(&S::SerializeString)), 6, "SerializeString(Char*, U32)"},
        {EntryOf(static_cast<void (S::*)(Bool&)>(&S::Serialize)), 7, "Serialize(Bool&)"},
        {EntryOf(static_cast<void (S::*)(F64&)>(&S::Serialize)), 8, "Serialize(F64&)"},
        {EntryOf(static_cast<void (S::*)(F32&)>(&S::Serialize)), 9, "Serialize(F32&)"},
        {EntryOf(static_cast<void (S::*)(S64&)>(&S::Serialize)), 10, "Serialize(S64&)"},
        {EntryOf(static_cast<void (S::*)(U64&)>(&S::Serialize)), 11, "Serialize(U64&)"},
        {EntryOf(static_cast<void (S::*)(S32&)>(&S::Serialize)), 12, "Serialize(S32&)"},
        {EntryOf(static_cast<void (S::*)(U32&)>(&S::Serialize)), 13, "Serialize(U32&)"},
        {EntryOf(static_cast<void (S::*)(S16&)>(&S::Serialize)), 14, "Serialize(S16&)"},
        {EntryOf(static_cast<void (S::*)(U16&)>(&S::Serialize)), 15, "Serialize(U16&)"},
        {EntryOf(static_cast<void (S::*)(S8&)>(&S::Serialize)), 16, "Serialize(S8&)"},
        {EntryOf(static_cast<void (S::*)(U8&)>(&S::Serialize)), 17, "Serialize(U8&)"},
        {EntryOf(static_cast<void (S::*)(Bool*, U32)>(&S::SerializeArray)), 18, "SerializeArray(Bool*)"},
        {EntryOf(static_cast<void (S::*)(F64*, U32)>(&S::SerializeArray)), 19, "SerializeArray(F64*)"},
        {EntryOf(static_cast<void (S::*)(F32*, U32)>(&S::SerializeArray)), 20, "SerializeArray(F32*)"},
        {EntryOf(static_cast<void (S::*)(S64*, U32)>(&S::SerializeArray)), 21, "SerializeArray(S64*)"},
        {EntryOf(static_cast<void (S::*)(U64*, U32)>(&S::SerializeArray)), 22, "SerializeArray(U64*)"},
        {EntryOf(static_cast<void (S::*)(S32*, U32)>(&S::SerializeArray)), 23, "SerializeArray(S32*)"},
        {EntryOf(static_cast<void (S::*)(U32*, U32)>(&S::SerializeArray)), 24, "SerializeArray(U32*)"},
        {EntryOf(static_cast<void (S::*)(S16*, U32)>(&S::SerializeArray)), 25, "SerializeArray(S16*)"},
        {EntryOf(static_cast<void (S::*)(U16*, U32)>(&S::SerializeArray)), 26, "SerializeArray(U16*)"},
        {EntryOf(static_cast<void (S::*)(S8*, U32)>(&S::SerializeArray)), 27, "SerializeArray(S8*)"},
        {EntryOf(static_cast<void (S::*)(U8*, U32)>(&S::SerializeArray)), 28, "SerializeArray(U8*)"},
        {EntryOf(&S::SerializeBuffer), 29, "SerializeBuffer"},
        {EntryOf(static_cast<void (S::*)(const WChar*)>(&S::SetLabel)), 30, "SetLabel(const WChar*)"},
        {EntryOf(static_cast<void (S::*)(const Char*)>(&S::SetLabel)), 31, "SetLabel(const Char*)"},
        {EntryOf(&S::BeginObject), 32, "BeginObject"},
        {EntryOf(&S::EndObject), 33, "EndObject"},
        {EntryOf(&S::SetReference), 34, "SetReference"},
        {EntryOf(&S::GetReference), 35, "GetReference"},
        {EntryOf(&S::HasReference), 36, "HasReference"},
        {EntryOf(&S::AddReference), 37, "AddReference"},
        {EntryOf(&S::GetAllocator), 38, "GetAllocator"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

// ---- One function for both directions ------------------------------------------

// A controller scheme as the input layer keeps it: labelled values, a name, a
// fixed array and a counted list of nested objects.
struct Mapping
{
    U8 m_Button = 0;
    F32 m_Scale = 0;

    bool operator==(const Mapping&) const = default;
};

struct Scheme
{
    U16 m_VendorId = 0;
    U16 m_ProductId = 0;
    VimbleStringA m_Name;
    S32 m_DeadZones[2] = {};
    bool m_Enabled = false;
    std::vector<Mapping> m_Mappings;

    bool operator==(const Scheme& other) const
    {
        return m_VendorId == other.m_VendorId && m_ProductId == other.m_ProductId &&
               std::strcmp(m_Name.CZar(), other.m_Name.CZar()) == 0 && m_DeadZones[0] == other.m_DeadZones[0] &&
               m_DeadZones[1] == other.m_DeadZones[1] && m_Enabled == other.m_Enabled && m_Mappings == other.m_Mappings;
    }

    // The same calls in the same order whichever way the serializer goes; it
    // branches only to prepare storage (reading) or compute the count (writing).
    void Serialize(Serializer& serializer)
    {
        SerializeLabeled(serializer, LabeledValue("VendorID", m_VendorId));
        SerializeLabeled(serializer, LabeledValue("ProductID", m_ProductId));
        SerializeLabeled(serializer, LabeledValue(u"Name", m_Name));
        serializer.SetLabel("DeadZones");
        serializer.SerializeArray(m_DeadZones, 2);
        SerializeLabeled(serializer, LabeledValue("Enabled", m_Enabled));

        BeginObject(serializer, u"Mappings");
        U32 count = static_cast<U32>(m_Mappings.size());
        SerializeLabeled(serializer, LabeledValue("Count", count));
        if (serializer.IsReading())
            m_Mappings.assign(count, Mapping());
        for (Mapping& mapping : m_Mappings)
        {
            BeginObject(serializer, u"Mapping");
            SerializeLabeled(serializer, LabeledValue("Button", mapping.m_Button));
            SerializeLabeled(serializer, LabeledValue("Scale", mapping.m_Scale));
            serializer.EndObject();
        }
        serializer.EndObject();
    }
};

Scheme MakeScheme()
{
    Scheme scheme;
    scheme.m_VendorId = 0x045E;
    scheme.m_ProductId = 0x028E;
    scheme.m_Name = "Pad";
    scheme.m_DeadZones[0] = 1;
    scheme.m_DeadZones[1] = -1;
    scheme.m_Enabled = true;
    scheme.m_Mappings = {{1, 0.5f}, {2, -2.0f}};
    return scheme;
}

// The calls without their values ("U16:1118" is "U16"); labels stay whole.
std::vector<std::string> Names(const std::vector<std::string>& calls)
{
    std::vector<std::string> names;
    for (const std::string& call : calls)
        names.push_back(call.rfind("Label", 0) == 0 ? call : call.substr(0, call.find(':')));
    return names;
}

TEST(SerializerTest, AClassMakesTheSameCallsWritingAndReading)
{
    VimbleTest::MemorySystemScope memory;
    Scheme written = MakeScheme();
    VimbleTest::RecordingSerializer writer(Serializer::Writing);
    written.Serialize(writer);

    Scheme read;
    VimbleTest::RecordingSerializer reader(Serializer::Reading);
    reader.SetReadValue(2); // also the count of mappings
    reader.SetReadText("Pad");
    read.Serialize(reader);

    const std::vector<std::string> expected = {"Label:VendorID",
                                               "U16",
                                               "Label:ProductID",
                                               "U16",
                                               "LabelW:Name",
                                               "String6",
                                               "Label:DeadZones",
                                               "S32_Array",
                                               "Label:Enabled",
                                               "Bool",
                                               "LabelW:Mappings",
                                               "BeginObject",
                                               "Label:Count",
                                               "U32",
                                               "LabelW:Mapping",
                                               "BeginObject",
                                               "Label:Button",
                                               "U8",
                                               "Label:Scale",
                                               "F32",
                                               "EndObject",
                                               "LabelW:Mapping",
                                               "BeginObject",
                                               "Label:Button",
                                               "U8",
                                               "Label:Scale",
                                               "F32",
                                               "EndObject",
                                               "EndObject"};
    EXPECT_EQ(Names(writer.Calls()), expected);
    EXPECT_EQ(Names(reader.Calls()), expected);
    EXPECT_STREQ(read.m_Name.CZar(), "Pad");
    EXPECT_EQ(read.m_Mappings.size(), 2u);
}

class SerializerFileTest : public testing::Test
{
protected:
    VimbleTest::DeviceManagerScope m_Devices;
    DiskDevice m_Disk;
    VimbleTest::TemporaryFolder m_Folder;
};

TEST_F(SerializerFileTest, AClassWrittenInEitherByteOrderReadsBackTheSame)
{
    const Scheme written = MakeScheme();
    // Each writer's file, the header's mark and its bytes after the header.
    const std::string little = m_Folder / "little.bin";
    const std::string big = m_Folder / "big.bin";
    {
        Scheme copy = written;
        BinaryWriterSerializer writer;
        ASSERT_TRUE(writer.Open(little.c_str(), 0));
        copy.Serialize(writer);
        BinaryWriterSerializerSwap swapWriter(big.c_str(), 0);
        copy.Serialize(swapWriter);
    }
    const std::string header = std::string("<Binary>") + std::string(6, '\0');
    // Written out by hand: VendorID, ProductID, "Pad", the dead zones 1 and -1,
    // true, the count 2, then button 1 with 0.5 (3F000000) and button 2 with
    // -2.0 (C0000000).
    const std::string littleValues = std::string("\x5E\x04\x8E\x02", 4) + std::string("\x03\0\0\0Pad", 7) +
                                     std::string("\x01\0\0\0\xFF\xFF\xFF\xFF", 8) + std::string("\x01", 1) +
                                     std::string("\x02\0\0\0", 4) + std::string("\x01\0\0\0\x3F", 5) +
                                     std::string("\x02\0\0\0\xC0", 5);
    const std::string bigValues = std::string("\x04\x5E\x02\x8E", 4) + std::string("\x03\0\0\0Pad", 7) +
                                  std::string("\0\0\0\x01\xFF\xFF\xFF\xFF", 8) + std::string("\x01", 1) +
                                  std::string("\0\0\0\x02", 4) + std::string("\x01\x3F\0\0\0", 5) +
                                  std::string("\x02\xC0\0\0\0", 5);
    EXPECT_EQ(m_Folder.Read("little.bin"), header + std::string("L\x03\0\0\0\0", 6) + littleValues);
    EXPECT_EQ(m_Folder.Read("big.bin"), header + std::string("B\x03\0\0\0\0", 6) + bigValues);

    for (const std::string& path : {little, big})
    {
        SCOPED_TRACE(path);
        BinaryReaderSerializer reader;
        ASSERT_TRUE(reader.Open(path.c_str(), 0));
        Scheme read;
        read.Serialize(reader);
        EXPECT_EQ(read, written);
        EXPECT_FALSE(reader.HasRunDry());
    }
}
} // namespace
