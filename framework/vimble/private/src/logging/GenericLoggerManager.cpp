#include "vimble/logging/GenericLoggerManager.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
GenericLoggerManager* GenericLoggerManager::ms_Instance = nullptr;

GenericLoggerManager::GenericLoggerManager()
{
    ms_Instance = this;
}

GenericLoggerManager::~GenericLoggerManager()
{
    UnregisterAll();
    ms_Instance = SingletonShutDownMark<GenericLoggerManager>();
}

GenericLoggerManager* GenericLoggerManager::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(GenericLoggerManager, ms_Instance);
    return ms_Instance;
}

GenericLoggerManager* GenericLoggerManager::FindInstance()
{
    return IsSingletonLive(ms_Instance) ? ms_Instance : nullptr;
}

bool GenericLoggerManager::Register(GenericLogger* pLogger)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!VIMBLE_VERIFY(pLogger) || pLogger->IsRegistered())
        return false;
    m_Loggers.PushBack(pLogger);
    pLogger->SetRegistered(true);
    if (m_RegisterHook.IsBound())
        m_RegisterHook(pLogger);
    return true;
}

void GenericLoggerManager::Unregister(GenericLogger* pLogger)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    if (!pLogger || !pLogger->IsRegistered())
        return;
    m_Loggers.Remove(pLogger);
    pLogger->SetRegistered(false);
    if (m_UnregisterHook.IsBound())
        m_UnregisterHook(pLogger);
}

void GenericLoggerManager::UnregisterAll()
{
    ScopedLock<CriticalSection> lock(m_Lock);
    while (GenericLogger* const head = m_Loggers.GetHead())
        Unregister(head);
}

void GenericLoggerManager::SetRegisterHook(const Hook& hook)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    m_RegisterHook = hook;
    if (!m_RegisterHook.IsBound())
        return;
    for (GenericLogger* logger = m_Loggers.GetHead(); logger; logger = DList<GenericLogger, 0>::GetNext(logger))
        m_RegisterHook(logger);
}

void GenericLoggerManager::SetUnregisterHook(const Hook& hook)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    m_UnregisterHook = hook;
}

GenericLogger* GenericLoggerManager::GetLogger(U32 index) const
{
    ScopedLock<CriticalSection> lock(m_Lock);
    GenericLogger* logger = m_Loggers.GetHead();
    for (U32 i = 0; logger && i < index; ++i)
        logger = DList<GenericLogger, 0>::GetNext(logger);
    return logger;
}
} // namespace Vimble
