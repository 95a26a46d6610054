#include "vimble/dbghelp/WinDbgHelp.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/string/Zar.h"
#include "vimble/thread/ScopedLock.h"

#include <elfutils/libdwfl.h>
#include <new>

namespace Vimble
{
WinDbgHelp* WinDbgHelp::ms_Instance = nullptr;

namespace
{
// The bound functions, in lookup order.
#define VIMBLE_DWFL_FUNCTIONS(X)                                                                                       \
    X(dwfl_begin)                                                                                                      \
    X(dwfl_end)                                                                                                        \
    X(dwfl_version)                                                                                                    \
    X(dwfl_errno)                                                                                                      \
    X(dwfl_report_begin)                                                                                               \
    X(dwfl_report_begin_add)                                                                                           \
    X(dwfl_report_end)                                                                                                 \
    X(dwfl_report_module)                                                                                              \
    X(dwfl_report_elf)                                                                                                 \
    X(dwfl_linux_proc_report)                                                                                          \
    X(dwfl_linux_proc_find_elf)                                                                                        \
    X(dwfl_standard_find_debuginfo)                                                                                    \
    X(dwfl_addrmodule)                                                                                                 \
    X(dwfl_getmodules)                                                                                                 \
    X(dwfl_module_info)                                                                                                \
    X(dwfl_module_addrinfo)                                                                                            \
    X(dwfl_module_getsrc)                                                                                              \
    X(dwfl_lineinfo)

enum BoundFunction : U32
{
#define VIMBLE_DWFL_INDEX(name) Index_##name,
    VIMBLE_DWFL_FUNCTIONS(VIMBLE_DWFL_INDEX)
#undef VIMBLE_DWFL_INDEX
    BoundFunctionEnd
};

constexpr const char* BoundFunctionNames[] = {
#define VIMBLE_DWFL_NAME(name) #name,
    VIMBLE_DWFL_FUNCTIONS(VIMBLE_DWFL_NAME)
#undef VIMBLE_DWFL_NAME
};

static_assert(BoundFunctionEnd == WinDbgHelp::BoundFunctionCount);

// The library's standard places for separate debug information, before the
// folders of the search path.
constexpr const char* StandardDebugInfoPath = ":.debug:/usr/lib/debug";

constexpr U32 WarningChannel = Channel::ClassTagged | Channel::Warning;

// Modules a single unload can re-report.
constexpr U32 MaxSessionModules = 256;

struct SessionModule
{
    Dwfl_Module* m_pModule;
    const char* m_pName;
    Dwarf_Addr m_Start;
    Dwarf_Addr m_End;
};

struct SessionModules
{
    SessionModule m_Modules[MaxSessionModules];
    U32 m_Count = 0;
    bool m_Overflow = false;
};

// The next number of a dotted version and the text after it.
U32 NextVersionComponent(const char*& pText)
{
    U32 value = 0;
    while (Zar::IsDigit(*pText))
        value = value * 10 + static_cast<U32>(*pText++ - '0');
    if (*pText == '.')
        ++pText;
    return value;
}
} // namespace

// The bound function of that name, typed by the library's declaration.
#define VIMBLE_DWFL(name) reinterpret_cast<decltype(&::name)>(m_Functions[Index_##name])

WinDbgHelp::WinDbgHelp()
{
    ms_Instance = this;
    if (!Load(GetConfig()->m_DbgHelpLibraryName, true))
        return;
    for (U32 i = 0; i < BoundFunctionCount; ++i)
        m_Functions[i] = GetProc(BoundFunctionNames[i]);
}

WinDbgHelp::~WinDbgHelp()
{
    SymCleanup();
    ms_Instance = SingletonShutDownMark<WinDbgHelp>();
}

WinDbgHelp* WinDbgHelp::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(WinDbgHelp, ms_Instance);
    return ms_Instance;
}

WinDbgHelp* WinDbgHelp::FindInstance()
{
    return IsSingletonLive(ms_Instance) ? ms_Instance : nullptr;
}

bool WinDbgHelp::ValidateDLL(const char* pPath)
{
    // The version is the library's own answer: a second reference for the
    // time of the question.
    void* const library = Platform::LoadLibrary(pPath);
    const auto version = reinterpret_cast<decltype(&::dwfl_version)>(Platform::GetLibraryProc(library, "dwfl_version"));
    const char* const text = version ? version(nullptr) : nullptr;
    bool valid = false;
    if (!text)
    {
        if (Trace::IsChannelEnabled(WarningChannel))
            ConsolePrintf(WarningChannel, "[Vimble::WinDbgHelp] WARNING: Cannot read the version info of %s\n",
                          pPath ? pPath : "");
    }
    else
    {
        valid = IsVersionAtLeast(text, MinimumVersion);
        if (!valid)
            ReportAssert("ValidateDLL(dbgHelpDllPath)",
                         "ERROR: The provided debug-help library is of a version prior to 0.158. You should update it "
                         "to a more recent version!\n",
                         __FILE__, static_cast<U32>(__LINE__), 0);
    }
    Platform::FreeLibrary(library);
    return valid;
}

bool WinDbgHelp::IsVersionAtLeast(const char* pVersion, const char* pMinimum)
{
    if (!VIMBLE_VERIFY(pVersion && pMinimum))
        return false;
    while (*pVersion || *pMinimum)
    {
        const U32 component = NextVersionComponent(pVersion);
        const U32 minimum = NextVersionComponent(pMinimum);
        if (component != minimum)
            return component > minimum;
        if (*pVersion && !Zar::IsDigit(*pVersion))
            break; // a suffix such as "-rc1" ends the comparison
    }
    return true;
}

bool WinDbgHelp::IsBound() const
{
    for (void* function : m_Functions)
    {
        if (!function)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Session
// ---------------------------------------------------------------------------

bool WinDbgHelp::SymInitialize(const char* pSearchPath, bool invadeProcess)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!IsBound() || m_pSession)
        return false;
    MakeDebugInfoPath(pSearchPath);
    auto* const callbacks = ::new (static_cast<void*>(m_Callbacks)) Dwfl_Callbacks{};
    static_assert(sizeof(Dwfl_Callbacks) <= sizeof m_Callbacks);
    callbacks->find_elf = VIMBLE_DWFL(dwfl_linux_proc_find_elf);
    callbacks->find_debuginfo = VIMBLE_DWFL(dwfl_standard_find_debuginfo);
    callbacks->debuginfo_path = &m_pDebugInfoPath;
    m_pSession = VIMBLE_DWFL(dwfl_begin)(callbacks);
    if (!m_pSession)
        return false;
    if (invadeProcess && !ReportProcess())
    {
        VIMBLE_DWFL(dwfl_end)(m_pSession);
        m_pSession = nullptr;
        return false;
    }
    return true;
}

bool WinDbgHelp::SymCleanup()
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return false;
    VIMBLE_DWFL(dwfl_end)(m_pSession);
    m_pSession = nullptr;
    return true;
}

U32 WinDbgHelp::SymSetOptions(U32 options)
{
    m_Options = options;
    return m_Options;
}

bool WinDbgHelp::SymSetSearchPath(const char* pSearchPath)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return false;
    MakeDebugInfoPath(pSearchPath);
    return true;
}

S32 WinDbgHelp::GetLastError() const
{
    return IsBound() ? VIMBLE_DWFL(dwfl_errno)() : 0;
}

bool WinDbgHelp::ReportProcess()
{
    VIMBLE_DWFL(dwfl_report_begin_add)(m_pSession);
    const int result =
        VIMBLE_DWFL(dwfl_linux_proc_report)(m_pSession, static_cast<pid_t>(Platform::CurrentProcessId()));
    VIMBLE_DWFL(dwfl_report_end)(m_pSession, nullptr, nullptr);
    return result == 0;
}

void WinDbgHelp::MakeDebugInfoPath(const char* pSearchPath)
{
    // The standard places, then each folder of the list, ':'-separated; a
    // folder that no longer fits is left out whole.
    Zar::Copy(m_DebugInfoPath, StandardDebugInfoPath, sizeof m_DebugInfoPath);
    U32 length = Zar::StringLength(m_DebugInfoPath);
    const char* folder = pSearchPath ? pSearchPath : "";
    while (*folder)
    {
        const char* end = folder;
        while (*end && *end != ';')
            ++end;
        const U32 folderLength = static_cast<U32>(end - folder);
        if (folderLength > 0 && length + 1 + folderLength < sizeof m_DebugInfoPath)
        {
            m_DebugInfoPath[length++] = ':';
            for (const char* c = folder; c != end; ++c)
                m_DebugInfoPath[length++] = *c;
            m_DebugInfoPath[length] = '\0';
        }
        folder = *end ? end + 1 : end;
    }
}

// ---------------------------------------------------------------------------
// Modules
// ---------------------------------------------------------------------------

bool WinDbgHelp::SymGetModuleInfo(std::uintptr_t address, Platform::ModuleInfo& module)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return Platform::FindModule(address, module);
    Dwfl_Module* const session = VIMBLE_DWFL(dwfl_addrmodule)(m_pSession, address);
    if (!session)
        return false;
    Dwarf_Addr start = 0;
    Dwarf_Addr end = 0;
    const char* const name =
        VIMBLE_DWFL(dwfl_module_info)(session, nullptr, &start, &end, nullptr, nullptr, nullptr, nullptr);
    module.m_Base = start;
    module.m_Size = end - start;
    module.m_pPath = name ? name : "";
    return true;
}

bool WinDbgHelp::SymLoadModule(const char* pImageName, std::uintptr_t base, std::uintptr_t)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession || !pImageName)
        return false;
    Dwarf_Addr start = 0;
    Dwfl_Module* const known = VIMBLE_DWFL(dwfl_addrmodule)(m_pSession, base);
    if (known && VIMBLE_DWFL(dwfl_module_info)(known, nullptr, &start, nullptr, nullptr, nullptr, nullptr, nullptr) &&
        start == base)
        return true;
    VIMBLE_DWFL(dwfl_report_begin_add)(m_pSession);
    Dwfl_Module* const reported = VIMBLE_DWFL(dwfl_report_elf)(m_pSession, pImageName, pImageName, -1, base, false);
    VIMBLE_DWFL(dwfl_report_end)(m_pSession, nullptr, nullptr);
    return reported != nullptr;
}

bool WinDbgHelp::SymUnloadModule(std::uintptr_t base)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return false;
    SessionModules modules;
    const auto collect = [](Dwfl_Module* pModule, void**, const char* pName, Dwarf_Addr start, void* argument) -> int
    {
        SessionModules& list = *static_cast<SessionModules*>(argument);
        if (list.m_Count == MaxSessionModules)
        {
            list.m_Overflow = true;
            return DWARF_CB_ABORT;
        }
        list.m_Modules[list.m_Count++] = SessionModule{pModule, pName, start, 0};
        return DWARF_CB_OK;
    };
    VIMBLE_DWFL(dwfl_getmodules)(m_pSession, collect, &modules, 0);
    bool found = false;
    for (U32 i = 0; i < modules.m_Count; ++i)
        found = found || modules.m_Modules[i].m_Start == base;
    if (!found || modules.m_Overflow)
        return false;

    // A new report drops every module that is not reported again; the names
    // stay valid until the report ends.
    for (U32 i = 0; i < modules.m_Count; ++i)
    {
        SessionModule& module = modules.m_Modules[i];
        VIMBLE_DWFL(dwfl_module_info)
        (module.m_pModule, nullptr, nullptr, &module.m_End, nullptr, nullptr, nullptr, nullptr);
    }
    VIMBLE_DWFL(dwfl_report_begin)(m_pSession);
    for (U32 i = 0; i < modules.m_Count; ++i)
    {
        const SessionModule& module = modules.m_Modules[i];
        if (module.m_Start != base)
            VIMBLE_DWFL(dwfl_report_module)(m_pSession, module.m_pName, module.m_Start, module.m_End);
    }
    VIMBLE_DWFL(dwfl_report_end)(m_pSession, nullptr, nullptr);
    return true;
}

bool WinDbgHelp::SymUnloadAllModules()
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return false;
    VIMBLE_DWFL(dwfl_report_begin)(m_pSession);
    VIMBLE_DWFL(dwfl_report_end)(m_pSession, nullptr, nullptr);
    return true;
}

bool WinDbgHelp::EnumerateLoadedModules(Platform::ModuleVisitor visitor, void* userData)
{
    return Platform::EnumerateModules(visitor, userData);
}

// ---------------------------------------------------------------------------
// Symbols and lines
// ---------------------------------------------------------------------------

bool WinDbgHelp::SymGetSymFromAddr(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t& start)
{
    if (!pName || capacity == 0)
        return false;
    pName[0] = '\0';
    ScopedLock<CriticalSection> lock(m_Lock);
    const char* name = nullptr;
    if (m_pSession)
    {
        Dwfl_Module* const module = VIMBLE_DWFL(dwfl_addrmodule)(m_pSession, address);
        GElf_Off offset = 0;
        GElf_Sym symbol{};
        name = module ? VIMBLE_DWFL(dwfl_module_addrinfo)(module, address, &offset, &symbol, nullptr, nullptr, nullptr)
                      : nullptr;
        start = address - offset;
    }
    if (!name && !Platform::FindExportedSymbol(address, name, start))
        return false;
    if (m_Options & SYMOPT_UNDNAME)
        Platform::DemangleSymbol(name, pName, capacity);
    else
        Zar::Copy(pName, name, capacity);
    return true;
}

bool WinDbgHelp::SymGetLineFromAddr(std::uintptr_t address, U32& line, char* pFile, U32 capacity)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!m_pSession)
        return false;
    Dwfl_Module* const module = VIMBLE_DWFL(dwfl_addrmodule)(m_pSession, address);
    Dwfl_Line* const source = module ? VIMBLE_DWFL(dwfl_module_getsrc)(module, address) : nullptr;
    int number = 0;
    const char* const file =
        source ? VIMBLE_DWFL(dwfl_lineinfo)(source, nullptr, &number, nullptr, nullptr, nullptr) : nullptr;
    if (!file)
        return false;
    line = static_cast<U32>(number);
    if (pFile && capacity > 0)
        Zar::Copy(pFile, file, capacity);
    return true;
}

#undef VIMBLE_DWFL
} // namespace Vimble
