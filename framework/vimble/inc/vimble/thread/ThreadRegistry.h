// The registry of the framework's threads: every Vimble::Thread registers its
// own storage record on its thread when it starts and unregisters when its
// body has ended; a LeechThread registers the thread it adopts. The thread
// object sits in one Tls slot of its record; a second slot keeps the thread's
// last framework error, since the registry installs the per-thread error
// storage for its lifetime. A framework singleton (start-up builds it 19th);
// calls run under its spin lock, which is taken before the Tls lock. Events
// (argument: the thread), raised on the registering thread with the lock
// held: 0 when a thread registered, 1 when one is unregistering.
#pragma once

#include "vimble/core/BaseNotifier.h"
#include "vimble/core/Error.h"
#include "vimble/core/GrowingNotifierSlots.h"
#include "vimble/thread/Tls.h"

namespace Vimble
{
class Thread;

class ThreadRegistry : public BaseNotifier<Thread*, GrowingNotifierSlots, SpinLock>
{
public:
    static constexpr S32 EVENT_THREAD_REGISTERED = 0;
    static constexpr S32 EVENT_THREAD_UNREGISTERING = 1;

    // Needs Tls and the memory system.
    ThreadRegistry();
    ~ThreadRegistry();
    ThreadRegistry(const ThreadRegistry&) = delete;
    ThreadRegistry& operator=(const ThreadRegistry&) = delete;

    static ThreadRegistry* GetInstance();

    // Called on the thread that pTls belongs to: attaches the record to Tls
    // and stores the thread in it.
    void Register(Thread* pThread, LocalStorage* pTls);
    // Raises event 1 with the thread and detaches its record.
    void Unregister(U32 threadId);

    // Null for a thread the framework neither started nor adopted.
    Thread* GetThread(U32 threadId) const;
    Thread* GetCurrentThread() const;

    // The n-th thread with a storage record, in thread-id order.
    bool GetThreadId(U32 n, U32& threadId) const;
    // Calls callback with the id of every thread that has a storage record,
    // in thread-id order; answers their number.
    U32 ForEachThread(const Tls::ThreadIdVisitor& callback) const;

    S32 GetThreadSlot() const { return m_TlsIndexForThread; }
    S32 GetErrorSlot() const { return m_TlsIndexForError; }

private:
    // The error storage while the registry lives: the error slot of the
    // calling thread's record.
    static void StoreThreadError(bool get, U32* value);

    mutable SpinLock m_Lock;
    S32 m_TlsIndexForThread;
    S32 m_TlsIndexForError;
    Error::StorageFunction m_PreviousErrorStorage;

    static ThreadRegistry* ms_Instance;
};
} // namespace Vimble
