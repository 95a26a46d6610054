// A reader of one linker's map-file format: takes the symbol list (and, for
// formats that give them, object-file records) from the file's text into the
// maps of MapFileReader, which picks the reader for the linker it detects.
// Used by one thread.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/string/BasicStringPool.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/thread/CriticalSection.h"

namespace Vimble
{
class MapFileLineReader;

class MapFileReaderInterface
{
public:
    // Characters of a line, terminator included.
    static constexpr U32 READING_BUFFER_SIZE = 8192;

    // An object file at an address: its name (stored in the string pool) and
    // a value of the format.
    struct ObjectRecord
    {
        const char* m_pName;
        U32 m_Value;
    };

    // Symbol names by address relative to the module's load address.
    using SymbolMap = VimbleMap<U32, VimbleStringA>;
    using ObjectMap = VimbleMap<U32, ObjectRecord>;
    // The object-file names, each stored once.
    using StringPool = BasicStringPool<CriticalSection>;

    virtual ~MapFileReaderInterface();

    // Reads the rest of text into the maps; false when the file is not one of
    // the format.
    virtual bool Read(MapFileLineReader& text, SymbolMap& symbols, ObjectMap& objects, StringPool& strings) = 0;
};
} // namespace Vimble
