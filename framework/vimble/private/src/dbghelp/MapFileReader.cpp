#include "vimble/dbghelp/MapFileReader.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/dbghelp/Demangler.h"
#include "vimble/dbghelp/MapFileLineReader.h"
#include "vimble/dbghelp/MapFileReaderCw.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/math/Hash.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr U32 ErrorChannel = Channel::ClassTagged | Channel::Error;

void PrintError(const char* pText)
{
    if (Trace::IsChannelEnabled(ErrorChannel))
        ConsolePrint(ErrorChannel, pText);
}
} // namespace

MapFileReader::MapFileReader(MemInterface* allocator)
    : BaseClassAllocator(allocator)
    , m_ObjectNames(&Hash)
{
}

MapFileReader::~MapFileReader()
{
    Clear();
}

void MapFileReader::Clear()
{
    m_Symbols.Clear();
    m_Objects.Clear();
    m_ObjectNames.Clear();
    m_Format = FORMAT_UNKNOWN;
    m_NamesDemangled = false;
    if (m_pDemangler)
    {
        DestroyDemangler(m_pDemangler, GetAllocator());
        m_pDemangler = nullptr;
    }
}

bool MapFileReader::Load(const char* pPath, bool demangle)
{
    Clear();
    DeviceManager* const manager = DeviceManager::GetInstance();
    File* const file = IsSingletonLive(manager) ? manager->OpenFile(pPath, File::READ) : nullptr;
    if (!file)
        return false;
    char* const pBuffer =
        static_cast<char*>(MemAllocBytes(VIMBLE_MEMOP_ALLOC, StreamBufferSize, GetAllocator(), this,
                                         "Vimble::MapFileReader", "char", static_cast<U32>(__LINE__), __FILE__));
    bool result = false;
    if (pBuffer)
    {
        MapFileLineReader text(*file, pBuffer, StreamBufferSize);
        result = Read(text, demangle);
        MemFreeWithAllocator(VIMBLE_MEMOP_FREE, pBuffer, GetAllocator(), static_cast<U32>(__LINE__), __FILE__);
    }
    manager->CloseFile(file);
    return result;
}

bool MapFileReader::LoadFromText(const char* pText, U32 length, bool demangle)
{
    Clear();
    if (!VIMBLE_VERIFY(pText))
        return false;
    MapFileLineReader text(pText, length);
    return Read(text, demangle);
}

bool MapFileReader::Read(MapFileLineReader& text, bool demangle)
{
    char line[MapFileReaderInterface::READING_BUFFER_SIZE];
    U32 length = 0;
    bool result = false;
    while (m_Format == FORMAT_UNKNOWN && text.ReadLine(line, sizeof(line), length))
    {
        if (Zar::Find(line, "Timestamp is"))
        {
            m_Format = FORMAT_MICROSOFT;
            CreateFormatDemangler(DemanglerScheme::Vcpp);
            PrintError("[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for MS "
                       "mapfile is not included.\n");
        }
        else if (Zar::Find(line, "section layout"))
        {
            m_Format = FORMAT_CODEWARRIOR;
            CreateFormatDemangler(DemanglerScheme::CodeWarrior);
            // The line may be the text section's own heading.
            text.RewindLine();
            MapFileReaderCw reader;
            result = reader.Read(text, m_Symbols, m_Objects, m_ObjectNames);
        }
        else if (Zar::Find(line, "Archive member included because of file (symbol)"))
        {
            m_Format = FORMAT_GNU;
            CreateFormatDemangler(DemanglerScheme::Gcc);
            PrintError("[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for GCC "
                       "mapfile is not included.\n");
        }
        else if (Zar::Find(line, "ARM Linker, RVCT"))
        {
            m_Format = FORMAT_ARM;
            PrintError("[Vimble::MapFileReader] ERROR: Cannot read the mapfile, since MapFileReader module for CTR "
                       "mapfile is not included.\n");
        }
    }
    if (!result)
        return false;
    if (demangle && m_pDemangler)
    {
        for (auto it = m_Symbols.Begin(); it != m_Symbols.End(); ++it)
            it->m_Second = m_pDemangler->Demangle(it->m_Second);
        m_NamesDemangled = true;
    }
    return true;
}

void MapFileReader::CreateFormatDemangler(U32 scheme)
{
    m_pDemangler = CreateDemangler(scheme, GetAllocator());
    VIMBLE_ASSERT_MSG(m_pDemangler, "Cannot create demangler");
}

template <class Map>
typename Map::ConstIterator MapFileReader::FindNearest(const Map& map, U32 address, U32 loadAddress)
{
    if (address < loadAddress)
        return map.End();
    auto it = map.UpperBound(address - loadAddress);
    if (it == map.Begin())
        return map.End();
    return --it;
}

VimbleStringA MapFileReader::GetSymbolName(U32 address, U32 loadAddress) const
{
    const auto it = FindNearest(m_Symbols, address, loadAddress);
    if (it == m_Symbols.End())
        return VimbleStringA();
    if (!m_NamesDemangled && m_pDemangler)
        return m_pDemangler->Demangle(it->m_Second);
    return it->m_Second;
}

U32 MapFileReader::GetSymbolStart(U32 address, U32 loadAddress) const
{
    const auto it = FindNearest(m_Symbols, address, loadAddress);
    return it == m_Symbols.End() ? 0 : it->m_First + loadAddress;
}

U32 MapFileReader::GetSymbolAddressAt(U32 index) const
{
    if (index >= m_Symbols.Size())
        return 0;
    auto it = m_Symbols.Begin();
    for (; index != 0; --index)
        ++it;
    return it->m_First;
}

U32 MapFileReader::GetObjectValue(U32 address, U32 loadAddress) const
{
    const auto it = FindNearest(m_Objects, address, loadAddress);
    return it == m_Objects.End() ? NoObjectValue : it->m_Second.m_Value;
}

VimbleStringA MapFileReader::GetObjectName(U32 address, U32 loadAddress) const
{
    const auto it = FindNearest(m_Objects, address, loadAddress);
    if (it == m_Objects.End() || !it->m_Second.m_pName)
        return VimbleStringA();
    return VimbleStringA(it->m_Second.m_pName);
}
} // namespace Vimble
