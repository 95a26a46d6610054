// The process's symbol database over the debug-help binding (WinDbgHelp):
// module names, symbols and lines of code addresses, the session's modules,
// and the printing of call stacks. A short-lived object built where a stack
// is printed; it copies the symbol handler's search path when built. Any
// thread; the binding serialises the lookups.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/dbghelp/DebugSymbolDataBase.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class WinDbgHelp;

class W32DebugSymbolDataBase : public DebugSymbolDataBase
{
public:
    // Capacity of the symbol names that PrintCallStack shows.
    static constexpr U32 PrintedNameCapacity = 64;

    // The search path's memory comes from allocator, the default allocator
    // when it is null.
    explicit W32DebugSymbolDataBase(MemInterface* allocator = nullptr);

    void PrintCallStack(const CallStackTrace* pTrace) override;
    U32 LoadModule(const char* pImageName, std::uintptr_t base, std::uintptr_t size) override;
    U32 LoadAllModules() override;
    U32 UnloadModule(std::uintptr_t base) override;
    // The module's file name, without its folders.
    U32 GetModuleName(std::uintptr_t address, char* pName, U32 capacity) override;
    void GetSymbol(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t* pStart,
                   std::uintptr_t* pDisplacement) override;
    bool GetLine(std::uintptr_t address, U32& line, char* pFile, U32 capacity) override;
    // Empties the search path, then AddSearchPath.
    void SetSearchPath(const char* pSearchPath) override;
    // Appends the text and a ';' (unless it ends with one) and hands the whole
    // path to the session. Nothing for an empty text.
    void AddSearchPath(const char* pSearchPath);
    const VimbleStringA& GetSearchPath() const { return m_SearchPath; }

    // Calls visitor with every loaded module of the process; false when the
    // modules could not be enumerated.
    bool EnumerateModules(Platform::ModuleVisitor visitor, void* userData);

    // PrintCallStack's lines for a captured trace, without a database: for
    // code that cannot build one, such as the crash handler during start-up.
    static void PrintFrames(const CallStackTrace& trace);

private:
    VimbleStringA m_SearchPath;
};
} // namespace Vimble
