#include "vimble/dbghelp/CrashHandler.h"

#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/dbghelp/W32DebugSymbolDataBase.h"

namespace Vimble
{
CrashHandler* CrashHandler::ms_Instance = nullptr;

namespace
{
constexpr U32 CriticalChannel = Channel::ClassTagged | Channel::Critical;

struct CallbackCall
{
    CrashHandler::Callback m_Callback;
    const ExceptionRecord* m_pException;
    bool m_Result;
};

// Writes the low digits hexadecimal digits of value, upper case, most
// significant first, and a terminating zero.
void FormatHex(U64 value, U32 digits, char* pText)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    for (U32 i = 0; i < digits; ++i)
        pText[i] = Digits[(value >> (4 * (digits - 1 - i))) & 0xF];
    pText[digits] = '\0';
}
} // namespace

CrashHandler::CrashHandler()
{
    ms_Instance = this;
    m_Installed = Platform::InstallCrashHandler(&OnCrashSignal);
}

CrashHandler::~CrashHandler()
{
    if (m_Installed)
        Platform::RemoveCrashHandler();
    ms_Instance = SingletonShutDownMark<CrashHandler>();
}

CrashHandler* CrashHandler::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(CrashHandler, ms_Instance);
    return ms_Instance;
}

bool CrashHandler::OnCrashSignal(const Platform::CrashSignal& signal)
{
    const ExceptionRecord exception{signal.m_ExceptionCode, signal.m_ProgramCounter, signal.m_FaultAddress,
                                    signal.m_Signal,        signal.m_Code,           signal.m_pContext};
    if (exception.m_ExceptionCode == ExceptionCode::StackOverflow && Trace::IsChannelEnabled(CriticalChannel))
    {
        ConsolePrint(CriticalChannel, "[Vimble::CrashHandler] CRITICAL: ****************************************\n");
        ConsolePrint(CriticalChannel, "[Vimble::CrashHandler] CRITICAL:    EXCEPTION_STACK_OVERFLOW occurred\n");
        ConsolePrint(CriticalChannel, "[Vimble::CrashHandler] CRITICAL: ****************************************\n");
    }
    const Callback callback = IsSingletonLive(ms_Instance) ? ms_Instance->m_Callback : nullptr;
    if (!callback)
        return false;
    // A fault inside the callback counts as false.
    CallbackCall call{callback, &exception, false};
    return Platform::CallGuardedFromCrashes(&CallCallback, &call) && call.m_Result;
}

void CrashHandler::CallCallback(void* argument)
{
    CallbackCall& call = *static_cast<CallbackCall*>(argument);
    call.m_Result = call.m_Callback(*call.m_pException);
}

bool CrashHandler::ReportException(const ExceptionRecord& exception)
{
    if (!Trace::IsChannelEnabled(CriticalChannel))
        return true;
    char code[9];
    char address[2 * sizeof(std::uintptr_t) + 1];
    FormatHex(exception.m_ExceptionCode, 8, code);
    FormatHex(exception.m_ExceptionAddress, 2 * sizeof(std::uintptr_t), address);
    ConsolePrintf(CriticalChannel,
                  "[Vimble::CrashHandler] CRITICAL: Vimble trapped an unhandled exception (%s) at 0x%s\n", code,
                  address);
    CallStackTrace trace;
    trace.Capture(exception.m_pContext);
    W32DebugSymbolDataBase::PrintFrames(trace);
    return true;
}
} // namespace Vimble
