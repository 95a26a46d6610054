// The framework's handler of unhandled faults: the platform hands it every
// fatal fault signal, it tells a stack overflow apart, passes the fault to its
// callback (by default a reporter that prints the exception and the crashing
// thread's call stack) and then lets the process end with the signal. A
// framework singleton built first among the debugging services at start-up;
// the callback runs on the crashing thread.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/dbghelp/ExceptionRecord.h"

namespace Vimble
{
class CrashHandler
{
public:
    // True when the handler installed before this one should see the fault too.
    using Callback = bool (*)(const ExceptionRecord& exception);

    // Installs the handler with the default reporter as its callback.
    CrashHandler();
    // Puts the former handlers back.
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Reports an access before start-up or after shut-down.
    static CrashHandler* GetInstance();

    // Null for none.
    void SetCallback(Callback callback) { m_Callback = callback; }
    Callback GetCallback() const { return m_Callback; }
    bool IsInstalled() const { return m_Installed; }

    // Prints "Vimble trapped an unhandled exception (<code>) at 0x<address>"
    // on the critical channel, then the call stack from the fault; answers true.
    static bool ReportException(const ExceptionRecord& exception);

private:
    static bool OnCrashSignal(const Platform::CrashSignal& signal);
    static void CallCallback(void* argument);

    Callback m_Callback = &ReportException;
    bool m_Installed = false;

    static CrashHandler* ms_Instance;
};
} // namespace Vimble
