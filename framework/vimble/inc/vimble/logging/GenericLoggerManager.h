// The list of live loggers and the two hooks through which the log writer
// attaches itself to each logger that registers and detaches from each one
// that goes. A framework singleton built early at start-up, so that loggers
// made before the writer thread runs are attached once it does; its shut-down
// unregisters every logger. Any thread; one lock guards the list and hooks.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/core/Functor.h"
#include "vimble/logging/GenericLogger.h"
#include "vimble/thread/CriticalSection.h"

namespace Vimble
{
class GenericLoggerManager
{
public:
    using Hook = Functor<void(GenericLogger* pLogger)>;

    GenericLoggerManager();
    // UnregisterAll.
    ~GenericLoggerManager();
    GenericLoggerManager(const GenericLoggerManager&) = delete;
    GenericLoggerManager& operator=(const GenericLoggerManager&) = delete;

    // Reports an access before start-up or after shut-down.
    static GenericLoggerManager* GetInstance();
    // The manager while it lives, else null without a report.
    static GenericLoggerManager* FindInstance();

    // Appends the logger and calls the register hook; false when it is
    // registered already.
    bool Register(GenericLogger* pLogger);
    // Unlinks the logger, lets it close (OnClose), then calls the unregister
    // hook; nothing for a logger that is not registered.
    void Unregister(GenericLogger* pLogger);
    void UnregisterAll();

    // Calls the new hook at once for every registered logger, head first.
    void SetRegisterHook(const Hook& hook);
    void SetUnregisterHook(const Hook& hook);

    // In registration order; null past the end.
    GenericLogger* GetLogger(U32 index) const;

private:
    DList<GenericLogger, 0> m_Loggers;
    Hook m_RegisterHook;
    Hook m_UnregisterHook;
    mutable CriticalSection m_Lock;

    static GenericLoggerManager* ms_Instance;
};
} // namespace Vimble
