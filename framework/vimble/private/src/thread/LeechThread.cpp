#include "vimble/thread/LeechThread.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/thread/ThreadRegistry.h"

namespace Vimble
{
LeechThread::LeechThread()
{
    SetTid(GetCurrentThreadId());
    SetName("Vimble::LeechThread");
    m_handle = Platform::OpenCurrentThread();
    m_AffinityMask = Platform::GetCurrentThreadAffinity();
    SetState(STATE_RUNNING);
    ThreadRegistry* const registry = ThreadRegistry::GetInstance();
    if (IsSingletonLive(registry))
        registry->Register(this, this);
}

LeechThread::~LeechThread()
{
    VIMBLE_ASSERT_MSG(GetCurrentThreadId() == GetTid(), "A leech thread is destroyed on the thread it adopted");
    SetState(STATE_STOPPED);
    ThreadRegistry* const registry = ThreadRegistry::GetInstance();
    if (IsSingletonLive(registry))
        registry->Unregister(GetTid());
    Platform::CloseThread(m_handle);
    m_handle = nullptr;
}
} // namespace Vimble
