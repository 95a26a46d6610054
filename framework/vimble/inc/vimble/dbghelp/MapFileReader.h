// Turns code addresses into symbol names without a symbol server: loads a
// linker map file, recognises the linker that wrote it, reads its symbols
// with the reader of that format (CodeWarrior in this build; the Microsoft,
// GNU and ARM formats are recognised and refused) and answers nearest-symbol
// queries, demangling names at load or on request. Used by one thread.
#pragma once

#include "vimble/dbghelp/MapFileReaderInterface.h"
#include "vimble/memory/BaseClassAllocator.h"

namespace Vimble
{
class Demangler;
class MapFileLineReader;

class MapFileReader : public BaseClassAllocator
{
public:
    // The linkers whose map files are recognised.
    enum Format : U32
    {
        FORMAT_UNKNOWN = 0,
        FORMAT_MICROSOFT = 1,
        FORMAT_CODEWARRIOR = 2,
        FORMAT_GNU = 3,
        FORMAT_ARM = 4,
    };

    // Bytes read from the file at a time.
    static constexpr U32 StreamBufferSize = 32768;
    // What GetObjectValue answers when there is no object file.
    static constexpr U32 NoObjectValue = 0xFFFFFFFFu;

    // Null takes the default allocator.
    explicit MapFileReader(MemInterface* allocator = nullptr);
    ~MapFileReader();
    MapFileReader(const MapFileReader&) = delete;
    MapFileReader& operator=(const MapFileReader&) = delete;

    // Reads the map file at pPath (a device path) in place of what was loaded
    // before. False when it cannot be opened, when its linker is not
    // recognised or has no reader here (with an error message), or when its
    // reader fails. With demangle, every name is demangled at once.
    bool Load(const char* pPath, bool demangle);
    // The same over map-file text in memory.
    bool LoadFromText(const char* pText, U32 length, bool demangle);

    // The symbol with the greatest address not above address - loadAddress
    // (demangled now when it was not at load); empty when there is none,
    // also for an address below loadAddress.
    VimbleStringA GetSymbolName(U32 address, U32 loadAddress) const;
    // That symbol's address plus loadAddress; 0 when there is none.
    U32 GetSymbolStart(U32 address, U32 loadAddress) const;
    // The index-th symbol address in ascending order; 0 past the last one.
    U32 GetSymbolAddressAt(U32 index) const;
    U32 GetSymbolCount() const { return m_Symbols.Size(); }

    // The same nearest lookup among the object files: NoObjectValue and an
    // empty name when there is none.
    U32 GetObjectValue(U32 address, U32 loadAddress) const;
    VimbleStringA GetObjectName(U32 address, U32 loadAddress) const;

    U32 GetFormat() const { return m_Format; }
    // The demangler of the format; null before a load and for the ARM format.
    Demangler* GetDemangler() const { return m_pDemangler; }

private:
    bool Read(MapFileLineReader& text, bool demangle);
    // Creates the demangler of scheme for the detected format.
    void CreateFormatDemangler(U32 scheme);
    void Clear();

    template <class Map> static typename Map::ConstIterator FindNearest(const Map& map, U32 address, U32 loadAddress);

    MapFileReaderInterface::SymbolMap m_Symbols;
    MapFileReaderInterface::ObjectMap m_Objects;
    MapFileReaderInterface::StringPool m_ObjectNames;
    U32 m_Format = FORMAT_UNKNOWN;
    Demangler* m_pDemangler = nullptr;
    bool m_NamesDemangled = false;
};
} // namespace Vimble
