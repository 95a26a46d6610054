// Platform layer, debugging: libraries bound at run time (dlopen), stack
// walks through the unwinder of the C++ run time (_Unwind_Backtrace), the
// loader's list of modules and its exported symbols, demangling, environment
// variables and data breakpoints (perf events of type breakpoint, which put
// the address in a debug register of the calling thread).
#include "PlatformContext.h"
#include "vimble/core/Platform.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unwind.h>

namespace Vimble::Platform
{
namespace
{
// ---- Stack walks ---------------------------------------------------------------

struct StackWalk
{
    U64 m_Skip;
    U32 m_MaxFrames;
    U32 m_Count;
    std::uintptr_t* m_pFrames;
    // Context walks: frames are kept from the interrupted instruction on.
    std::uintptr_t m_InterruptedPc;
    bool m_Found;
};

bool KeepFrame(StackWalk& walk, std::uintptr_t pc)
{
    walk.m_pFrames[walk.m_Count++] = pc;
    return walk.m_Count < walk.m_MaxFrames;
}

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument)
{
    StackWalk& walk = *static_cast<StackWalk*>(argument);
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (pc == 0)
        return _URC_END_OF_STACK;
    if (walk.m_Skip > 0)
    {
        --walk.m_Skip;
        return _URC_NO_REASON;
    }
    return KeepFrame(walk, pc) ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// The walk starts in the signal handler; the interrupted frame is the one
// the unwinder reaches through the signal frame, whose address is the exact
// instruction (not a return address).
_Unwind_Reason_Code CollectInterruptedFrame(_Unwind_Context* context, void* argument)
{
    StackWalk& walk = *static_cast<StackWalk*>(argument);
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (pc == 0)
        return _URC_END_OF_STACK;
    if (!walk.m_Found)
    {
        if (!beforeInstruction || pc != walk.m_InterruptedPc)
            return _URC_NO_REASON;
        walk.m_Found = true;
    }
    return KeepFrame(walk, pc) ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// ---- Modules -------------------------------------------------------------------

const char* ProgramPath()
{
    static const struct ProgramPathText
    {
        char m_Text[PATH_MAX];
        ProgramPathText() { GetProgramPath(m_Text, sizeof m_Text); }
    } s_path;
    return s_path.m_Text;
}

// False for an object without loaded segments.
bool DescribeModule(const dl_phdr_info& info, ModuleInfo& module)
{
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info.dlpi_addr + segment.p_vaddr;
        low = start < low ? start : low;
        high = start + segment.p_memsz > high ? start + segment.p_memsz : high;
    }
    if (high == 0)
        return false;
    module.m_Base = low;
    module.m_Size = high - low;
    module.m_pPath = info.dlpi_name && info.dlpi_name[0] ? info.dlpi_name : ProgramPath();
    return true;
}

struct ModuleSearch
{
    std::uintptr_t m_Address;
    ModuleInfo* m_pModule;
};

int FindModuleVisitor(dl_phdr_info* info, std::size_t, void* argument)
{
    ModuleSearch& search = *static_cast<ModuleSearch*>(argument);
    ModuleInfo module{};
    if (!DescribeModule(*info, module) || search.m_Address < module.m_Base ||
        search.m_Address - module.m_Base >= module.m_Size)
        return 0;
    *search.m_pModule = module;
    return 1;
}

struct ModuleEnumeration
{
    ModuleVisitor m_Visitor;
    void* m_UserData;
};

int EnumerateModulesVisitor(dl_phdr_info* info, std::size_t, void* argument)
{
    const ModuleEnumeration& enumeration = *static_cast<ModuleEnumeration*>(argument);
    ModuleInfo module{};
    if (!DescribeModule(*info, module))
        return 0;
    return enumeration.m_Visitor(module, enumeration.m_UserData) ? 0 : 1;
}

// ---- Data breakpoints ----------------------------------------------------------

constexpr U32 BreakpointCount = 4;

// The calling thread's breakpoint events, closed when the thread ends.
struct ThreadBreakpoints
{
    int m_Events[BreakpointCount] = {-1, -1, -1, -1};

    ~ThreadBreakpoints()
    {
        for (int& event : m_Events)
            Close(event);
    }

    static void Close(int& event)
    {
        if (event >= 0)
            ::close(event);
        event = -1;
    }
};

thread_local ThreadBreakpoints t_Breakpoints;
} // namespace

void* LoadLibrary(const char* name)
{
    return name && name[0] ? ::dlopen(name, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void FreeLibrary(void* library)
{
    if (library)
        ::dlclose(library);
}

void* GetLibraryProc(void* library, const char* name)
{
    return library && name ? ::dlsym(library, name) : nullptr;
}

// Not inlined: its own frame is the one it skips.
[[gnu::noinline]] U32 CaptureStackBackTrace(U32 framesToSkip, U32 maxFrames, std::uintptr_t* pFrames)
{
    if (!pFrames || maxFrames == 0)
        return 0;
    StackWalk walk{U64{framesToSkip} + 1, maxFrames, 0, pFrames, 0, false};
    _Unwind_Backtrace(&CollectFrame, &walk);
    return walk.m_Count;
}

U32 CaptureContextBackTrace(const void* pContext, U32 maxFrames, std::uintptr_t* pFrames)
{
    if (!pContext || !pFrames || maxFrames == 0)
        return 0;
    const std::uintptr_t pc = ContextProgramCounter(pContext);
    StackWalk walk{0, maxFrames, 0, pFrames, pc, false};
    _Unwind_Backtrace(&CollectInterruptedFrame, &walk);
    if (walk.m_Found)
        return walk.m_Count;
    // No unwind information leads to the interrupted frame (a jump to a
    // bad address, for instance): the instruction alone.
    pFrames[0] = pc;
    return 1;
}

bool FindModule(std::uintptr_t address, ModuleInfo& module)
{
    ModuleSearch search{address, &module};
    return ::dl_iterate_phdr(&FindModuleVisitor, &search) != 0;
}

bool EnumerateModules(ModuleVisitor visitor, void* userData)
{
    if (!visitor)
        return false;
    ModuleEnumeration enumeration{visitor, userData};
    return ::dl_iterate_phdr(&EnumerateModulesVisitor, &enumeration) == 0;
}

bool FindExportedSymbol(std::uintptr_t address, const char*& pName, std::uintptr_t& start)
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(address), &info) == 0 || !info.dli_sname)
        return false;
    pName = info.dli_sname;
    start = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    return true;
}

std::size_t DemangleSymbol(const char* pName, char* pBuffer, std::size_t size)
{
    if (!pBuffer || size == 0)
        return 0;
    pBuffer[0] = '\0';
    if (!pName)
        return 0;
    // Only names of the C++ scheme: the demangler would read "f" as a type.
    char* demangled = nullptr;
    if (pName[0] == '_' && pName[1] == 'Z')
    {
        int status = 0;
        demangled = abi::__cxa_demangle(pName, nullptr, nullptr, &status);
    }
    const char* text = demangled ? demangled : pName;
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(pBuffer, text, length);
    pBuffer[length] = '\0';
    std::free(demangled);
    return length;
}

std::size_t GetEnvironmentVariable(const char* pName, char* pBuffer, std::size_t size)
{
    if (!pBuffer || size == 0)
        return 0;
    pBuffer[0] = '\0';
    const char* value = pName ? std::getenv(pName) : nullptr;
    const std::size_t length = value ? std::strlen(value) : 0;
    if (length == 0 || length >= size)
        return 0;
    std::memcpy(pBuffer, value, length + 1);
    return length;
}

U32 CurrentProcessId()
{
    return static_cast<U32>(::getpid());
}

bool SetHardwareBreakpoint(U32 index, const void* address, U32 size, bool onReads)
{
    if (index >= BreakpointCount || (size != 1 && size != 2 && size != 4))
        return false;
    int& event = t_Breakpoints.m_Events[index];
    ThreadBreakpoints::Close(event);

    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_BREAKPOINT;
    attributes.size = sizeof attributes;
    attributes.bp_type = onReads ? HW_BREAKPOINT_RW : HW_BREAKPOINT_W;
    attributes.bp_addr = reinterpret_cast<std::uintptr_t>(address);
    attributes.bp_len = size; // HW_BREAKPOINT_LEN_1, _2 and _4 are the byte counts
    attributes.sample_period = 1;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // Each hit sends SIGTRAP to the thread, as the debug exception would.
    attributes.sigtrap = 1;
    attributes.remove_on_exec = 1;
    const long result = ::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC);
    event = result >= 0 ? static_cast<int>(result) : -1;
    return event >= 0;
}

bool ClearHardwareBreakpoint(U32 index)
{
    if (index >= BreakpointCount)
        return false;
    const int event = t_Breakpoints.m_Events[index];
    return event < 0 || ::ioctl(event, PERF_EVENT_IOC_DISABLE, 0) == 0;
}
} // namespace Vimble::Platform
