#include "vimble/dbghelp/W32DebugSymbolDataBase.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <algorithm>
#include <cstdarg>

namespace Vimble
{
namespace
{
// The text after the last '/', or the whole text.
const char* FileNameOf(const char* pPath)
{
    const char* name = pPath;
    for (const char* c = pPath; *c; ++c)
    {
        if (*c == '/')
            name = c + 1;
    }
    return name;
}

// Appends formatted text to a line of ConsoleBufferSize characters.
void Append(char* pLine, U32& length, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    const U32 room = length < ConsoleBufferSize ? ConsoleBufferSize - length : 0;
    const U32 needed = Zar::VFormatBuffer(pLine + length, room, pFormat, args);
    va_end(args);
    length = room > 0 ? length + std::min(needed, room - 1) : length;
}
} // namespace

W32DebugSymbolDataBase::W32DebugSymbolDataBase(MemInterface* allocator)
{
    if (allocator)
        m_SearchPath.GetInterface().SetAllocator(allocator);
    if (const SymbolHandler* const symbolHandler = SymbolHandler::FindInstance())
        m_SearchPath = symbolHandler->GetSearchPath();
}

void W32DebugSymbolDataBase::PrintCallStack(const CallStackTrace* pTrace)
{
    if (pTrace)
    {
        PrintFrames(*pTrace);
        return;
    }
    CallStackTrace trace;
    trace.Capture();
    PrintFrames(trace);
}

void W32DebugSymbolDataBase::PrintFrames(const CallStackTrace& trace)
{
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    for (U32 i = 0; i < trace.Size(); ++i)
    {
        const std::uintptr_t address = trace[i];
        char line[ConsoleBufferSize];
        U32 length = 0;
        Append(line, length, "%02u: ", i);
        Platform::ModuleInfo module{};
        if (debugHelp && debugHelp->SymGetModuleInfo(address, module))
            Append(line, length, "%s!", module.m_pPath);
        else
            Append(line, length, "<unknown module>!");

        char name[PrintedNameCapacity];
        std::uintptr_t start = 0;
        if (debugHelp && debugHelp->SymGetSymFromAddr(address, name, sizeof name, start))
        {
            Append(line, length, "%s + %u ", name, static_cast<U32>(address - start));
            U32 number = 0;
            if (debugHelp->SymGetLineFromAddr(address, number, nullptr, 0))
                Append(line, length, "(Line %d) ", static_cast<S32>(number));
            Append(line, length, "\n");
        }
        else
        {
            Append(line, length, "%llX(), err=%d\n", static_cast<unsigned long long>(address),
                   debugHelp ? debugHelp->GetLastError() : 0);
        }
        ConsolePrint(Channel::Info, line);
    }
}

U32 W32DebugSymbolDataBase::LoadModule(const char* pImageName, std::uintptr_t base, std::uintptr_t size)
{
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    return debugHelp && debugHelp->SymLoadModule(pImageName, base, size) ? Error::Ok : Error::NotFound;
}

U32 W32DebugSymbolDataBase::LoadAllModules()
{
    const auto load = [](const Platform::ModuleInfo& module, void* userData)
    {
        static_cast<W32DebugSymbolDataBase*>(userData)->LoadModule(module.m_pPath, module.m_Base, module.m_Size);
        return true;
    };
    return EnumerateModules(load, this) ? Error::Ok : Error::LowLevelError;
}

U32 W32DebugSymbolDataBase::UnloadModule(std::uintptr_t base)
{
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    if (!debugHelp)
        return Error::NotFound;
    if (base == AllModules)
        return debugHelp->SymUnloadAllModules() ? Error::Ok : Error::LowLevelError;
    return debugHelp->SymUnloadModule(base) ? Error::Ok : Error::NotFound;
}

U32 W32DebugSymbolDataBase::GetModuleName(std::uintptr_t address, char* pName, U32 capacity)
{
    if (!pName || capacity == 0)
        return 0;
    pName[0] = '\0';
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    Platform::ModuleInfo module{};
    if (!debugHelp || !debugHelp->SymGetModuleInfo(address, module))
        return 0;
    return Zar::Copy(pName, FileNameOf(module.m_pPath), capacity);
}

void W32DebugSymbolDataBase::GetSymbol(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t* pStart,
                                       std::uintptr_t* pDisplacement)
{
    std::uintptr_t start = 0;
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    const bool found =
        debugHelp && pName && capacity > 0 && debugHelp->SymGetSymFromAddr(address, pName, capacity, start);
    if (!found && pName && capacity > 0)
        pName[0] = '\0';
    if (pStart)
        *pStart = found ? start : 0;
    if (pDisplacement)
        *pDisplacement = found ? address - start : 0;
}

bool W32DebugSymbolDataBase::GetLine(std::uintptr_t address, U32& line, char* pFile, U32 capacity)
{
    if (pFile && capacity > 0)
        pFile[0] = '\0';
    line = 0;
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    return debugHelp && debugHelp->SymGetLineFromAddr(address, line, pFile, capacity);
}

void W32DebugSymbolDataBase::SetSearchPath(const char* pSearchPath)
{
    m_SearchPath = "";
    AddSearchPath(pSearchPath);
}

void W32DebugSymbolDataBase::AddSearchPath(const char* pSearchPath)
{
    if (!pSearchPath)
    {
        ReportAssert("SymbolPath", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    if (pSearchPath[0] == '\0')
        return;
    m_SearchPath += pSearchPath;
    if (m_SearchPath.CZar()[m_SearchPath.Length() - 1] != ';')
        m_SearchPath += ";";
    if (WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance())
        debugHelp->SymSetSearchPath(m_SearchPath.CZar());
}

bool W32DebugSymbolDataBase::EnumerateModules(Platform::ModuleVisitor visitor, void* userData)
{
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    return debugHelp ? debugHelp->EnumerateLoadedModules(visitor, userData)
                     : Platform::EnumerateModules(visitor, userData);
}
} // namespace Vimble
