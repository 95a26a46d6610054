// Reads the symbols of a CodeWarrior linker map file: the lines of its
// ".text section layout" whose columns are starting address, size, virtual
// address, file offset, alignment, name (and object file). Symbols aligned
// to 4 are taken by virtual address; unused ones are skipped. Used by one
// thread, through MapFileReader.
#pragma once

#include "vimble/dbghelp/MapFileReaderInterface.h"

namespace Vimble
{
class MapFileReaderCw : public MapFileReaderInterface
{
public:
    // Reads up to the next section after the text section. A file without a
    // text section gives no symbols; both are a successful read.
    bool Read(MapFileLineReader& text, SymbolMap& symbols, ObjectMap& objects, StringPool& strings) override;

    // Adds the symbol of one line of the text section, when it has one.
    static void ReadSymbolLine(const char* pLine, SymbolMap& symbols);
    // The hexadecimal number at the start of pText after blanks and an
    // optional "0x" or "0X", up to the first other character; false when there
    // is no digit or the number needs more than 32 bits.
    static bool ParseHexadecimal(const char* pText, U32& value);
};
} // namespace Vimble
