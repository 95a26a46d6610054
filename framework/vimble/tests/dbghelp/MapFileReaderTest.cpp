#include "vimble/dbghelp/MapFileReader.h"

#include "support/ConsoleCapture.h"
#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "vimble/core/Error.h"
#include "vimble/dbghelp/Demangler.h"
#include "vimble/dbghelp/DemanglerCWGc.h"
#include "vimble/dbghelp/DemanglerGCC.h"
#include "vimble/dbghelp/DemanglerVcpp.h"
#include "vimble/device/DiskDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::ConsoleCapture;
using VimbleTest::MemoryDevice;

namespace
{
// A CodeWarrior map file written by hand: symbols in its ".init", ".text"
// and ".ctors" sections, of which the reader takes those of ".text".
const std::string FixturePath =
    (std::filesystem::path(VIMBLE_TESTS_SOURCE_DIR) / "dbghelp" / "data" / "CodeWarrior.map").string();

std::string FixtureText()
{
    std::ifstream file(FixturePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class MapFileReaderTest : public ::testing::Test
{
protected:
    MapFileReaderTest() { m_Scope.Manager().RegisterDevice(&m_Memory); }

    bool LoadText(const std::string& text, bool demangle = true)
    {
        return m_Reader.LoadFromText(text.data(), static_cast<U32>(text.size()), demangle);
    }

    std::string NameAt(U32 address, U32 loadAddress = 0) const
    {
        return m_Reader.GetSymbolName(address, loadAddress).CZar();
    }

    // Expects the symbols of the fixture.
    void ExpectFixtureSymbols() const
    {
        struct Case
        {
            U32 address;
            U32 loadAddress;
            const char* name;
            U32 start;
        };
        const Case cases[] = {
            // The section's own name was listed first at its address.
            {0x80005600u, 0, ".text", 0x80005600u},
            {0x80005690u, 0, "ns::World::Update(float)", 0x80005690u},
            {0x800056A0u, 0, "ns::World::Update(float)", 0x80005690u},
            {0x800056CFu, 0, "ns::World::Update(float)", 0x80005690u},
            {0x800056D0u, 0, "ns::World::World(void)", 0x800056D0u},
            {0x8000570Cu, 0, "ns::World::~World(void)", 0x8000570Cu},
            // s_worldTable at 0x8000572C is aligned to 8: not a symbol.
            {0x8000572Cu, 0, "ns::World::~World(void)", 0x8000570Cu},
            {0x80005734u, 0, "ns::World::GetScore(int) const", 0x80005734u},
            {0x80005764u, 0, "memcpy", 0x80005764u},
            {0xFFFFFFFFu, 0, "memcpy", 0x80005764u},
            {0x800055FFu, 0, "", 0},
            {0, 0, "", 0},
            // Addresses are relative to the module's load address.
            {0x80015690u, 0x10000, "ns::World::Update(float)", 0x80015690u},
            {0x800155FFu, 0x10000, "", 0},
            {0x1000, 0x2000, "", 0},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(NameAt(c.address, c.loadAddress), c.name) << std::hex << c.address;
            EXPECT_EQ(m_Reader.GetSymbolStart(c.address, c.loadAddress), c.start) << std::hex << c.address;
        }
        const U32 addresses[] = {0x80005600u, 0x80005690u, 0x800056D0u, 0x8000570Cu, 0x80005734u, 0x80005764u, 0};
        ASSERT_EQ(m_Reader.GetSymbolCount(), 6u);
        for (U32 index = 0; index < 7; ++index)
            EXPECT_EQ(m_Reader.GetSymbolAddressAt(index), addresses[index]) << index;
    }

    Error m_Error;
    VimbleTest::DeviceManagerScope m_Scope;
    MemoryDevice m_Memory;
    MapFileReader m_Reader;
};
} // namespace

TEST_F(MapFileReaderTest, AnEmptyReaderFindsNothing)
{
    EXPECT_EQ(m_Reader.GetFormat(), MapFileReader::FORMAT_UNKNOWN);
    EXPECT_EQ(m_Reader.GetDemangler(), nullptr);
    EXPECT_EQ(NameAt(0x1000), "");
    EXPECT_EQ(m_Reader.GetSymbolStart(0x1000, 0), 0u);
    EXPECT_EQ(m_Reader.GetSymbolAddressAt(0), 0u);
    EXPECT_EQ(m_Reader.GetObjectValue(0x1000, 0), 0xFFFFFFFFu);
    EXPECT_STREQ(m_Reader.GetObjectName(0x1000, 0).CZar(), "");
}

TEST_F(MapFileReaderTest, ACodeWarriorMapAnswersLookupsByAddress)
{
    for (bool demangle : {true, false})
    {
        SCOPED_TRACE(demangle ? "demangled at load" : "demangled on request");
        ConsoleCapture console;
        ASSERT_TRUE(LoadText(FixtureText(), demangle));
        EXPECT_EQ(m_Reader.GetFormat(), MapFileReader::FORMAT_CODEWARRIOR);
        EXPECT_NE(dynamic_cast<DemanglerCWGc*>(m_Reader.GetDemangler()), nullptr);
        ExpectFixtureSymbols();
        // CodeWarrior maps name no object files this way.
        EXPECT_EQ(m_Reader.GetObjectValue(0x80005690u, 0), 0xFFFFFFFFu);
        EXPECT_STREQ(m_Reader.GetObjectName(0x80005690u, 0).CZar(), "");
        EXPECT_TRUE(console.Lines().empty());
    }
}

TEST_F(MapFileReaderTest, LoadReadsTheFileThroughTheDeviceLayer)
{
    DiskDevice disk;
    ASSERT_TRUE(m_Reader.Load(FixturePath.c_str(), true));
    EXPECT_EQ(m_Reader.GetFormat(), MapFileReader::FORMAT_CODEWARRIOR);
    ExpectFixtureSymbols();
}

TEST_F(MapFileReaderTest, AFileThatCannotBeOpenedGivesFalseWithoutAMessage)
{
    ConsoleCapture console;
    ASSERT_TRUE(LoadText(FixtureText()));
    EXPECT_FALSE(m_Reader.Load("mem:missing.map", true));
    EXPECT_FALSE(m_Reader.Load("nodevice:missing.map", true));
    EXPECT_TRUE(console.Lines().empty());
    // Nothing of the earlier file is left.
    EXPECT_EQ(m_Reader.GetSymbolCount(), 0u);
    EXPECT_EQ(m_Reader.GetFormat(), MapFileReader::FORMAT_UNKNOWN);
}

TEST_F(MapFileReaderTest, AFileLargerThanTheStreamBufferIsReadWhole)
{
    std::string text = "Link map of __start\n\n.text section layout\n";
    constexpr U32 Count = 2000;
    char line[128];
    for (U32 index = 0; index < Count; ++index)
    {
        std::snprintf(line, sizeof(line), "  %08x 000010 %08x %08x  4 Step%04u__5RulesFi \tRules.o\n", index * 16,
                      0x80100000u + index * 16, 0x1000u + index * 16, index);
        text += line;
    }
    ASSERT_GT(text.size(), 2 * MapFileReader::StreamBufferSize);
    m_Memory.PutFile("big.map", text);

    ASSERT_TRUE(m_Reader.Load("mem:big.map", false));
    EXPECT_EQ(m_Reader.GetSymbolCount(), Count);
    EXPECT_EQ(NameAt(0x80100000u), "Rules::Step0000(int)");
    EXPECT_EQ(NameAt(0x80100000u + 1234 * 16 + 7), "Rules::Step1234(int)");
    EXPECT_EQ(NameAt(0x90000000u), "Rules::Step1999(int)");
    EXPECT_EQ(m_Memory.GetOpenCount(), m_Memory.GetCloseCount());
}

TEST_F(MapFileReaderTest, OtherLinkersAreRecognisedAndRefused)
{
    struct Case
    {
        const char* text;
        U32 format;
        const char* message;
    };
    const Case cases[] = {
        {"\n Microsoft (R) Incremental Linker\n Timestamp is 4a5bc123 (Mon Jul 13 10:00:00 2009)\n",
         MapFileReader::FORMAT_MICROSOFT,
         "[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for MS mapfile is not "
         "included.\n"},
        {"Archive member included because of file (symbol)\n\nlibc.a(printf.o)\n", MapFileReader::FORMAT_GNU,
         "[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for GCC mapfile is not "
         "included.\n"},
        {"ARM Linker, RVCT3.1 [Build 569]: Last Updated: Mon Jul 13\n", MapFileReader::FORMAT_ARM,
         "[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for CTR mapfile is not "
         "included.\n"},
        {"not a map file\n\n", MapFileReader::FORMAT_UNKNOWN, nullptr},
        {"", MapFileReader::FORMAT_UNKNOWN, nullptr},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        EXPECT_FALSE(LoadText(c.text)) << c.text;
        EXPECT_EQ(m_Reader.GetFormat(), c.format) << c.text;
        EXPECT_EQ(m_Reader.GetSymbolCount(), 0u);
        if (c.message)
        {
            ASSERT_EQ(console.Lines().size(), 1u) << c.text;
            EXPECT_EQ(console.Lines()[0].m_Channel, 0x2000008u);
            EXPECT_EQ(console.Lines()[0].m_Text, c.message);
        }
        else
        {
            EXPECT_TRUE(console.Lines().empty()) << c.text;
        }
    }
}

TEST_F(MapFileReaderTest, EachRecognisedLinkerGetsItsDemangler)
{
    ASSERT_FALSE(LoadText("Timestamp is 4a5bc123\n"));
    EXPECT_NE(dynamic_cast<DemanglerVcpp*>(m_Reader.GetDemangler()), nullptr);
    ASSERT_FALSE(LoadText("Archive member included because of file (symbol)\n"));
    EXPECT_NE(dynamic_cast<DemanglerGCC*>(m_Reader.GetDemangler()), nullptr);
    ASSERT_FALSE(LoadText("ARM Linker, RVCT3.1\n"));
    EXPECT_EQ(m_Reader.GetDemangler(), nullptr);
}

TEST_F(MapFileReaderTest, AMapThatOpensWithItsTextSectionKeepsItsFirstSymbols)
{
    ASSERT_TRUE(LoadText(".text section layout\n"
                         "  00000000 000090 80005600 00002600  4 main \tmain.o\n"
                         "\n"
                         ".data section layout\n"));
    EXPECT_EQ(m_Reader.GetSymbolCount(), 1u);
    EXPECT_EQ(NameAt(0x80005610u), "main");
}
