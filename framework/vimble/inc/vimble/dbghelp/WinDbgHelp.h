// The debug-help binding: the process's symbol session over the system's
// debug-information library (elfutils' libdw), bound by name at run time.
// It reports the process's modules to the session and answers, per address,
// the module, the symbol and the source line. Without the library, modules
// and exported symbols come from the dynamic loader's tables and lines are
// unknown. A framework singleton built at start-up after the crash handler;
// any thread may query it, one lookup at a time (the session's lock).
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/dbghelp/DllWrapper.h"
#include "vimble/thread/CriticalSection.h"

#include <cstdint>

struct Dwfl;

namespace Vimble
{
class WinDbgHelp : public DllWrapper
{
public:
    // Symbol options.
    static constexpr U32 SYMOPT_UNDNAME = 0x2;        // readable C++ names
    static constexpr U32 SYMOPT_DEFERRED_LOADS = 0x4; // debug information read on first use
    // The oldest library version with every bound function.
    static constexpr const char* MinimumVersion = "0.158";
    static constexpr U32 SearchPathSize = 2048;
    static constexpr U32 BoundFunctionCount = 18;

    // Loads the library named by the configuration and binds its functions.
    WinDbgHelp();
    ~WinDbgHelp() override;

    // Reports an access before start-up or after shut-down.
    static WinDbgHelp* GetInstance();
    // The binding while it lives, else null without a report.
    static WinDbgHelp* FindInstance();

    // True when the library's version is at least MinimumVersion; an older
    // version is also reported through the assertion call.
    bool ValidateDLL(const char* pPath) override;
    // Dotted version numbers compared component by component ("0.99" < "0.158").
    static bool IsVersionAtLeast(const char* pVersion, const char* pMinimum);

    // ---- Session ---------------------------------------------------------------

    // Opens the session with a ';'-separated list of folders to look for
    // separate debug information in; invadeProcess reports every loaded module.
    bool SymInitialize(const char* pSearchPath, bool invadeProcess);
    bool SymCleanup();
    bool IsInitialized() const { return m_pSession != nullptr; }
    U32 SymGetOptions() const { return m_Options; }
    // Answers the options now set.
    U32 SymSetOptions(U32 options);
    bool SymSetSearchPath(const char* pSearchPath);
    // The library's error of the calling thread's last failed call; 0 without one.
    S32 GetLastError() const;

    // ---- Modules ---------------------------------------------------------------

    // The session's module that spans address (the loader's without the library).
    bool SymGetModuleInfo(std::uintptr_t address, Platform::ModuleInfo& module);
    // Reports the image file mapped at base to the session; true also when a
    // module of this base is there already.
    bool SymLoadModule(const char* pImageName, std::uintptr_t base, std::uintptr_t size);
    bool SymUnloadModule(std::uintptr_t base);
    bool SymUnloadAllModules();
    // The process's loaded modules, from the loader.
    bool EnumerateLoadedModules(Platform::ModuleVisitor visitor, void* userData);

    // ---- Symbols and lines -------------------------------------------------------

    // The name of the symbol that spans address (readable with SYMOPT_UNDNAME),
    // cut to capacity - 1 characters, and its start.
    bool SymGetSymFromAddr(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t& start);
    // The source line of address and its file, cut to capacity - 1 characters
    // (pFile may be null).
    bool SymGetLineFromAddr(std::uintptr_t address, U32& line, char* pFile, U32 capacity);

private:
    bool IsBound() const;
    bool ReportProcess();
    void MakeDebugInfoPath(const char* pSearchPath);
    bool FindSessionSymbol(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t& start);

    // The library's functions, in lookup order (WinDbgHelp.cpp lists them).
    void* m_Functions[BoundFunctionCount] = {};
    Dwfl* m_pSession = nullptr;
    U32 m_Options = 0;
    // The library's list of debug-information folders (':'-separated), and
    // the pointer its callbacks read it through.
    char m_DebugInfoPath[SearchPathSize + 64] = {};
    char* m_pDebugInfoPath = m_DebugInfoPath;
    // The session's callbacks (the library's Dwfl_Callbacks), kept for its life.
    alignas(void*) unsigned char m_Callbacks[4 * sizeof(void*)] = {};
    mutable CriticalSection m_Lock;

    static WinDbgHelp* ms_Instance;
};
} // namespace Vimble
