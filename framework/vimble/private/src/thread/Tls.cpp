#include "vimble/thread/Tls.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
Tls* Tls::ms_Instance = nullptr;

Tls::Tls()
{
    ms_Instance = this;
    AddEvent(EVENT_STORAGE_CREATED);
    AddEvent(EVENT_STORAGE_RELEASED);
    for (LocalStorage& record : m_Pool)
        m_FreeRecords.PushBack(record);
    m_FreeRecordCount = POOL_SIZE;
    m_PlatformIndex = Platform::CreateThreadLocalKey(&Tls::OnThreadExit);
    VIMBLE_ASSERT(m_PlatformIndex != Platform::NoThreadLocalKey);
}

Tls::~Tls()
{
    // Records still in use are let go without events: their threads outlive
    // the framework, and the deleted key forgets them.
    Platform::DeleteThreadLocalKey(m_PlatformIndex);
    {
        ScopedLock<SpinLock> lock(m_Lock);
        while (!m_Storages.Empty())
            Unlink(*m_Storages.GetRoot());
        m_FreeRecords.RemoveAll();
    }
    ms_Instance = SingletonShutDownMark<Tls>();
}

Tls* Tls::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(Tls, ms_Instance);
    return ms_Instance;
}

S32 Tls::AllocSlot()
{
    ScopedLock<SpinLock> lock(m_Lock);
    const S32 Index = m_usedSlots.FindFirstClear();
    if (Index == VOID_INDEX)
        return VOID_INDEX;
    m_usedSlots.Set(static_cast<U32>(Index));
    StorageIterator it(m_Storages);
    while (LocalStorage* storage = it.Next())
        storage->SetValue(static_cast<U32>(Index), 0);
    return Index;
}

void Tls::FreeSlot(U32 Index)
{
    ScopedLock<SpinLock> lock(m_Lock);
    VIMBLE_ASSERT(Index < VIMBLE_CFG_TLS_MAX_SLOTS);
    if (Index >= VIMBLE_CFG_TLS_MAX_SLOTS)
        return;
    VIMBLE_ASSERT(m_usedSlots.Get(Index));
    m_usedSlots.Clear(Index);
}

LocalStorage* Tls::GetLocalStorage()
{
    if (auto* const storage = static_cast<LocalStorage*>(Platform::GetThreadLocalValue(m_PlatformIndex)))
        return storage;

    const U32 threadId = GetCurrentThreadId();
    LocalStorage* pResult = nullptr;
    {
        ScopedLock<SpinLock> lock(m_Lock);
        pResult = Find(threadId);
        if (pResult == nullptr)
        {
            pResult = TakePoolRecord();
            if (pResult == nullptr)
            {
                ReleaseDeadThreadStorages();
                pResult = TakePoolRecord();
            }
            VIMBLE_ASSERT(pResult);
            if (pResult == nullptr)
                return nullptr;
            pResult->SetTid(threadId);
            pResult->ClearValues();
            m_Storages.Insert(*pResult);
            ++m_StorageCount;
            Notify(EVENT_STORAGE_CREATED, pResult);
        }
    }
    Platform::SetThreadLocalValue(m_PlatformIndex, pResult);
    return pResult;
}

TlsValue Tls::GetValue(U32 Index)
{
    VIMBLE_ASSERT(Index < VIMBLE_CFG_TLS_MAX_SLOTS);
    if (Index >= VIMBLE_CFG_TLS_MAX_SLOTS)
        return 0;
    const LocalStorage* const storage = StorageOrReport(static_cast<U32>(__LINE__));
    return storage ? storage->GetValue(Index) : 0;
}

void Tls::SetValue(U32 Index, TlsValue value)
{
    VIMBLE_ASSERT(Index < VIMBLE_CFG_TLS_MAX_SLOTS);
    if (Index >= VIMBLE_CFG_TLS_MAX_SLOTS)
        return;
    if (LocalStorage* const storage = StorageOrReport(static_cast<U32>(__LINE__)))
        storage->SetValue(Index, value);
}

TlsValue Tls::AddValue(U32 Index, std::intptr_t delta)
{
    VIMBLE_ASSERT(Index < VIMBLE_CFG_TLS_MAX_SLOTS);
    if (Index >= VIMBLE_CFG_TLS_MAX_SLOTS)
        return 0;
    LocalStorage* const storage = StorageOrReport(static_cast<U32>(__LINE__));
    if (storage == nullptr)
        return 0;
    const TlsValue value = storage->GetValue(Index) + static_cast<TlsValue>(delta);
    storage->SetValue(Index, value);
    return value;
}

bool Tls::GetValueOfThread(U32 Index, U32 threadId, TlsValue& value) const
{
    VIMBLE_ASSERT(Index < VIMBLE_CFG_TLS_MAX_SLOTS);
    if (Index >= VIMBLE_CFG_TLS_MAX_SLOTS)
        return false;
    ScopedLock<SpinLock> lock(m_Lock);
    const LocalStorage* const storage = Find(threadId);
    if (storage == nullptr)
        return false;
    value = storage->GetValue(Index);
    return true;
}

bool Tls::GetThreadId(U32 n, U32& threadId) const
{
    ScopedLock<SpinLock> lock(m_Lock);
    StorageIterator it(m_Storages);
    for (LocalStorage* storage = it.Next(); storage != nullptr; storage = it.Next())
    {
        if (n-- == 0)
        {
            threadId = storage->GetTid();
            return true;
        }
    }
    return false;
}

U32 Tls::ForEachThreadId(const ThreadIdVisitor& visit) const
{
    ScopedLock<SpinLock> lock(m_Lock);
    U32 count = 0;
    StorageIterator it(m_Storages);
    for (LocalStorage* storage = it.Next(); storage != nullptr; storage = it.Next(), ++count)
        visit(storage->GetTid());
    return count;
}

U32 Tls::GetStorageCount() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_StorageCount;
}

U32 Tls::GetFreeRecordCount() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_FreeRecordCount;
}

void Tls::Attach(LocalStorage& storage)
{
    {
        ScopedLock<SpinLock> lock(m_Lock);
        LocalStorage* const previous = Find(storage.GetTid());
        if (previous != &storage)
        {
            if (previous != nullptr)
            {
                storage.CopyValues(*previous);
                Unlink(*previous);
            }
            m_Storages.Insert(storage);
            ++m_StorageCount;
            if (previous == nullptr)
                Notify(EVENT_STORAGE_CREATED, &storage);
        }
    }
    if (storage.GetTid() == GetCurrentThreadId())
        Platform::SetThreadLocalValue(m_PlatformIndex, &storage);
}

void Tls::Detach(U32 threadId)
{
    ScopedLock<SpinLock> lock(m_Lock);
    LocalStorage* const storage = Find(threadId);
    if (storage == nullptr)
        return;
    // Only the thread itself can clear its platform value.
    if (threadId == GetCurrentThreadId())
        Platform::SetThreadLocalValue(m_PlatformIndex, nullptr);
    Release(*storage);
}

void Tls::OnThreadExit(void* value)
{
    Tls* const tls = ms_Instance;
    if (!IsSingletonLive(tls))
        return;
    auto* const storage = static_cast<LocalStorage*>(value);
    ScopedLock<SpinLock> lock(tls->m_Lock);
    if (tls->Find(storage->GetTid()) == storage)
        tls->Release(*storage);
}

LocalStorage* Tls::Find(U32 threadId) const
{
    return m_Storages.Find(threadId).Get();
}

LocalStorage* Tls::TakePoolRecord()
{
    LocalStorage* const record = m_FreeRecords.PopFront();
    if (record != nullptr)
        --m_FreeRecordCount;
    return record;
}

void Tls::ReleaseDeadThreadStorages()
{
    // Releasing changes the tree, so each walk stops at the first dead thread.
    for (;;)
    {
        StorageIterator it(m_Storages);
        LocalStorage* storage = it.Next();
        while (storage != nullptr && IsThreadAlive(storage->GetTid()))
            storage = it.Next();
        if (storage == nullptr)
            return;
        Release(*storage);
    }
}

void Tls::Unlink(LocalStorage& storage)
{
    m_Storages.Remove(storage.GetTid(), true);
    --m_StorageCount;
    if (IsPoolRecord(storage))
    {
        m_FreeRecords.PushBack(storage);
        ++m_FreeRecordCount;
    }
}

void Tls::Release(LocalStorage& storage)
{
    Notify(EVENT_STORAGE_RELEASED, &storage);
    Unlink(storage);
}

bool Tls::IsPoolRecord(const LocalStorage& storage) const
{
    return &storage >= m_Pool && &storage < m_Pool + POOL_SIZE;
}

LocalStorage* Tls::StorageOrReport(U32 line)
{
    LocalStorage* const storage = GetLocalStorage();
    if (storage == nullptr)
        ReportAssert("VIMBLE_GOBJ(Tls).GetLocalStorage()", "", __FILE__, line, 0);
    return storage;
}
} // namespace Vimble
