#include "vimble/dbghelp/MapFileReaderCw.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/dbghelp/MapFileLineReader.h"
#include "vimble/math/Hash.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Symbols = std::vector<std::pair<U32, std::string>>;

class MapFileReaderCwTest : public ::testing::Test
{
protected:
    // Reads text with a CodeWarrior reader: its answer and the symbols found.
    std::pair<bool, Symbols> Read(const std::string& text)
    {
        MapFileLineReader lines(text.data(), static_cast<U32>(text.size()));
        MapFileReaderInterface::SymbolMap symbols;
        MapFileReaderInterface::ObjectMap objects;
        MapFileReaderInterface::StringPool strings(&Hash);
        MapFileReaderCw reader;
        const bool result = reader.Read(lines, symbols, objects, strings);
        EXPECT_TRUE(objects.Empty());
        EXPECT_EQ(strings.GetCount(), 0u);
        Symbols found;
        for (auto it = symbols.Begin(); it != symbols.End(); ++it)
            found.emplace_back(it->m_First, it->m_Second.CZar());
        return {result, found};
    }

    MemorySystemScope m_Memory;
};

constexpr const char* TextHeading = ".text section layout\n"
                                    "  Starting        Virtual  File\n"
                                    "  address  Size   address  offset\n"
                                    "  ---------------------------------\n";
} // namespace

TEST_F(MapFileReaderCwTest, SymbolsOfTheTextSectionAlignedToFourAreTakenByVirtualAddress)
{
    const std::string text = std::string(".init section layout\n"
                                         "  00000000 000010 80003100 00000100  4 __start \tos.a\n") +
                             TextHeading +
                             "  00000000 000090 80005600 00002600  4 main \tmain.o\n"
                             "\t00000090 000040 80005690 00002690  4 Update__5WorldFf World.o\n"
                             "  UNUSED   000024 ........ ........    Reset__5WorldFv World.o\n"
                             "  000000d0 000008 800056d0 000026d0  8 s_table \tWorld.o\n"
                             "  000000d8 000008 800056d8 000026d8  1 label \tWorld.o\n"
                             // The alignment column counts by its first character.
                             "  000000e0 000004 800056e0 000026e0  40 wide \tWorld.o\n"
                             "  000000e4 000004 0x800056e4 000026e4  4 hex_prefix \tWorld.o\n"
                             "  000000e8 000004 800056e8 000026e8  4\n"
                             "\n"
                             "  00000100 000010 80005700 00002700  4 memcpy\n"
                             ".ctors section layout\n"
                             "  00000000 000004 80005780 00002780  4 __ctors \tRuntime.a\n";
    const auto [result, symbols] = Read(text);
    EXPECT_TRUE(result);
    EXPECT_EQ(symbols, (Symbols{{0x80005600u, "main"},
                                {0x80005690u, "Update__5WorldFf"},
                                {0x800056e0u, "wide"},
                                {0x800056e4u, "hex_prefix"},
                                {0x80005700u, "memcpy"}}));
}

TEST_F(MapFileReaderCwTest, WithoutATextSectionTheReadSucceedsWithNoSymbols)
{
    const auto [result, symbols] =
        Read(".init section layout\n  00000000 000010 80003100 00000100  4 __start \tos.a\n");
    EXPECT_TRUE(result);
    EXPECT_TRUE(symbols.empty());
}

TEST_F(MapFileReaderCwTest, TheFirstNameListedAtAnAddressStays)
{
    const auto [result, symbols] =
        Read(std::string(TextHeading) + "  00000000 000090 80005600 00002600  4 .text \tmain.o\n"
                                        "  00000000 000090 80005600 00002600  4 main \tmain.o\n");
    EXPECT_TRUE(result);
    EXPECT_EQ(symbols, (Symbols{{0x80005600u, ".text"}}));
}

TEST_F(MapFileReaderCwTest, ALineThatFillsTheBufferIsReportedAndSkipped)
{
    const std::string longName(MapFileReaderInterface::READING_BUFFER_SIZE, 'n');
    const std::string text = std::string(TextHeading) + "  00000000 000090 80005600 00002600  4 " + longName +
                             "\n  00000090 000040 80005690 00002690  4 next\n";
    RecordingAssertHandler asserts;
    const auto [result, symbols] = Read(text);
    EXPECT_TRUE(result);
    EXPECT_EQ(symbols, (Symbols{{0x80005690u, "next"}}));
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"lineRet != MapFileReaderInterface::READING_BUFFER_SIZE - 1"}));
}

TEST_F(MapFileReaderCwTest, HexadecimalAddresses)
{
    struct Case
    {
        const char* text;
        bool valid;
        U32 value;
    };
    const Case cases[] = {
        {"80005600", true, 0x80005600u},
        {"  0x1fF", true, 0x1FFu},
        {"0XABCDEF01 rest", true, 0xABCDEF01u},
        {"00000000080005600", true, 0x80005600u},
        {"12g4", true, 0x12u},
        {"........", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {"100000000", false, 0},
    };
    for (const Case& c : cases)
    {
        U32 value = 0;
        EXPECT_EQ(MapFileReaderCw::ParseHexadecimal(c.text, value), c.valid) << c.text;
        if (c.valid)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
