#include "vimble/dbghelp/MapFileReaderCw.h"

#include "vimble/core/Assert.h"
#include "vimble/dbghelp/MapFileLineReader.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr const char* TextSection = ".text section layout";
constexpr const char* SectionLayout = "section layout";
constexpr U32 NameColumn = 6;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

U32 HexadecimalDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<U32>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<U32>(c - 'a') + 10;
    return static_cast<U32>(c - 'A') + 10;
}
} // namespace

bool MapFileReaderCw::Read(MapFileLineReader& text, SymbolMap& symbols, ObjectMap&, StringPool&)
{
    if (!text.FindText(TextSection))
        return true;
    char line[READING_BUFFER_SIZE];
    U32 length = 0;
    while (text.ReadLine(line, READING_BUFFER_SIZE, length))
    {
        if (length == READING_BUFFER_SIZE - 1)
        {
            // The line was cut: its columns cannot be trusted.
            ReportAssert("lineRet != MapFileReaderInterface::READING_BUFFER_SIZE - 1", "", __FILE__,
                         static_cast<U32>(__LINE__), 0);
            continue;
        }
        if (Zar::Find(line, SectionLayout))
            break;
        ReadSymbolLine(line, symbols);
    }
    return true;
}

void MapFileReaderCw::ReadSymbolLine(const char* pLine, SymbolMap& symbols)
{
    while (IsBlank(*pLine))
        ++pLine;
    if (Zar::Find(pLine, "UNUSED"))
        return;

    // The first columns, as (start, length) of each blank-separated token.
    const char* columns[NameColumn] = {};
    U32 lengths[NameColumn] = {};
    U32 count = 0;
    for (const char* pText = pLine; *pText != '\0' && count < NameColumn;)
    {
        if (IsBlank(*pText))
        {
            ++pText;
            continue;
        }
        columns[count] = pText;
        while (*pText != '\0' && !IsBlank(*pText))
            ++pText;
        lengths[count] = static_cast<U32>(pText - columns[count]);
        ++count;
    }
    // Virtual address, alignment and name.
    if (count < NameColumn || columns[4][0] != '4')
        return;
    U32 address = 0;
    if (!ParseHexadecimal(columns[2], address))
        return;
    symbols.Insert(address, VimbleStringA(columns[5], lengths[5]));
}

bool MapFileReaderCw::ParseHexadecimal(const char* pText, U32& value)
{
    while (IsBlank(*pText))
        ++pText;
    if (pText[0] == '0' && (pText[1] == 'x' || pText[1] == 'X'))
        pText += 2;
    value = 0;
    U32 digits = 0;
    for (; Zar::IsHexDigit(*pText); ++pText)
    {
        if (value > 0x0FFFFFFFu)
            return false;
        value = value << 4 | HexadecimalDigit(*pText);
        ++digits;
    }
    return digits != 0;
}
} // namespace Vimble
