#include "vimble/thread/ThreadRegistry.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
namespace
{
// Tls, or null when it is not live (after the singleton guard's report).
Tls* LiveTls()
{
    Tls* const tls = Tls::GetInstance();
    return IsSingletonLive(tls) ? tls : nullptr;
}

bool IsSlot(S32 index)
{
    return index != Tls::VOID_INDEX;
}
} // namespace

ThreadRegistry* ThreadRegistry::ms_Instance = nullptr;

ThreadRegistry::ThreadRegistry()
    : m_TlsIndexForThread(Tls::VOID_INDEX)
    , m_TlsIndexForError(Tls::VOID_INDEX)
    , m_PreviousErrorStorage(nullptr)
{
    ms_Instance = this;
    AddEvent(EVENT_THREAD_REGISTERED);
    AddEvent(EVENT_THREAD_UNREGISTERING);
    if (Tls* const tls = LiveTls())
    {
        m_TlsIndexForThread = tls->AllocSlot();
        m_TlsIndexForError = tls->AllocSlot();
    }
    VIMBLE_ASSERT(m_TlsIndexForThread != Tls::VOID_INDEX);
    VIMBLE_ASSERT(m_TlsIndexForError != Tls::VOID_INDEX);
    m_PreviousErrorStorage = Error::SetStorageFunction(&ThreadRegistry::StoreThreadError);
}

ThreadRegistry::~ThreadRegistry()
{
    Error::SetStorageFunction(m_PreviousErrorStorage);
    if (Tls* const tls = LiveTls())
    {
        if (IsSlot(m_TlsIndexForError))
            tls->FreeSlot(static_cast<U32>(m_TlsIndexForError));
        if (IsSlot(m_TlsIndexForThread))
            tls->FreeSlot(static_cast<U32>(m_TlsIndexForThread));
    }
    ms_Instance = SingletonShutDownMark<ThreadRegistry>();
}

ThreadRegistry* ThreadRegistry::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(ThreadRegistry, ms_Instance);
    return ms_Instance;
}

void ThreadRegistry::Register(Thread* pThread, LocalStorage* pTls)
{
    ScopedLock<SpinLock> lock(m_Lock);
    VIMBLE_ASSERT(pThread);
    VIMBLE_ASSERT(pTls);
    if (pThread == nullptr || pTls == nullptr)
        return;
    if (GetCurrentThreadId() != pTls->GetTid())
    {
        ReportAssert("System::GetTID() == pTls->GetTid()", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    Tls* const tls = LiveTls();
    if (tls == nullptr)
        return;
    tls->Attach(*pTls);
    if (IsSlot(m_TlsIndexForThread))
        pTls->SetValue(static_cast<U32>(m_TlsIndexForThread), reinterpret_cast<TlsValue>(pThread));
    Notify(EVENT_THREAD_REGISTERED, pThread);
}

void ThreadRegistry::Unregister(U32 threadId)
{
    ScopedLock<SpinLock> lock(m_Lock);
    Tls* const tls = LiveTls();
    if (tls == nullptr)
        return;
    if (Thread* const thread = GetThread(threadId))
        Notify(EVENT_THREAD_UNREGISTERING, thread);
    tls->Detach(threadId);
}

Thread* ThreadRegistry::GetThread(U32 threadId) const
{
    Tls* const tls = LiveTls();
    TlsValue value = 0;
    if (tls == nullptr || !IsSlot(m_TlsIndexForThread) ||
        !tls->GetValueOfThread(static_cast<U32>(m_TlsIndexForThread), threadId, value))
        return nullptr;
    return reinterpret_cast<Thread*>(value);
}

Thread* ThreadRegistry::GetCurrentThread() const
{
    Tls* const tls = LiveTls();
    if (tls == nullptr || !IsSlot(m_TlsIndexForThread))
        return nullptr;
    return reinterpret_cast<Thread*>(tls->GetValue(static_cast<U32>(m_TlsIndexForThread)));
}

bool ThreadRegistry::GetThreadId(U32 n, U32& threadId) const
{
    ScopedLock<SpinLock> lock(m_Lock);
    Tls* const tls = LiveTls();
    return tls != nullptr && tls->GetThreadId(n, threadId);
}

U32 ThreadRegistry::ForEachThread(const Tls::ThreadIdVisitor& callback) const
{
    ScopedLock<SpinLock> lock(m_Lock);
    Tls* const tls = LiveTls();
    return tls != nullptr ? tls->ForEachThreadId(callback) : 0;
}

void ThreadRegistry::StoreThreadError(bool get, U32* value)
{
    ThreadRegistry* const registry = ms_Instance;
    Tls* const tls = LiveTls();
    if (!IsSingletonLive(registry) || tls == nullptr || !IsSlot(registry->m_TlsIndexForError))
    {
        if (get)
            *value = Error::Ok;
        return;
    }
    const U32 slot = static_cast<U32>(registry->m_TlsIndexForError);
    if (get)
        *value = static_cast<U32>(tls->GetValue(slot));
    else
        tls->SetValue(slot, *value);
}
} // namespace Vimble
