// The framework's thread-local storage: 8 slots per thread, each thread's
// values in one LocalStorage record, the records of live threads in a tree
// ordered by thread id. A thread the framework did not start borrows a record
// from a pool of 250 kept inside this object on its first use and gives it
// back when it ends; framework threads attach their own record through the
// thread registry. A framework singleton (start-up builds it 8th); any thread
// may call it. Records change under the Tls spin lock, which is taken after
// the registry's; a thread finds its own record through a platform
// thread-local value without locking. Events (argument: the record): 0 when a
// record is created or attached, 1 when one is released.
#pragma once

#include "vimble/container/BinaryTree.h"
#include "vimble/container/BinaryTreeAutoBalancing.h"
#include "vimble/container/BinaryTreeNodeList.h"
#include "vimble/container/BinaryTreeStackIterator.h"
#include "vimble/container/BitVector.h"
#include "vimble/core/BaseNotifier.h"
#include "vimble/core/Functor.h"
#include "vimble/core/Platform.h"
#include "vimble/core/StaticNotifierSlots.h"
#include "vimble/thread/LocalStorage.h"
#include "vimble/thread/SpinLock.h"

#include <cstdint>

namespace Vimble
{
class Tls : public BaseNotifier<LocalStorage*, StaticNotifierSlots<2, 8>, SpinLock>
{
public:
    static constexpr S32 VOID_INDEX = -1;
    static constexpr U32 POOL_SIZE = 250;

    static constexpr S32 EVENT_STORAGE_CREATED = 0;
    static constexpr S32 EVENT_STORAGE_RELEASED = 1;

    using ThreadIdVisitor = Functor<void(U32 threadId)>;

    Tls();
    ~Tls();
    Tls(const Tls&) = delete;
    Tls& operator=(const Tls&) = delete;

    // The singleton; reports use before start-up or after shut-down and then
    // returns the null or shut-down pointer.
    static Tls* GetInstance();

    // The lowest free slot, which then reads 0 in every record; VOID_INDEX
    // when all 8 are in use.
    S32 AllocSlot();
    void FreeSlot(U32 Index);

    // The calling thread's record, created on demand. Null, after the report
    // "pResult", when every pool record belongs to a live thread.
    LocalStorage* GetLocalStorage();

    // Slot accessors on the calling thread's record. Without a record they
    // report and answer 0.
    TlsValue GetValue(U32 Index);
    void SetValue(U32 Index, TlsValue value);
    // Adds delta (wrapping) and answers the new value.
    TlsValue AddValue(U32 Index, std::intptr_t delta);

    // The slot of another thread's record; false when that thread has none.
    bool GetValueOfThread(U32 Index, U32 threadId, TlsValue& value) const;

    // The thread id of the n-th record in thread-id order; false past the last.
    bool GetThreadId(U32 n, U32& threadId) const;
    // Calls visit with the thread id of every record, in thread-id order,
    // under the lock; answers the number of records.
    U32 ForEachThreadId(const ThreadIdVisitor& visit) const;

    U32 GetStorageCount() const;
    U32 GetFreeRecordCount() const;

    // The registry's side. Attach makes storage the record of its thread: the
    // values of a record that thread had already move into it and that
    // record goes back without an event. Detach releases a thread's record;
    // it is called by that thread itself.
    void Attach(LocalStorage& storage);
    void Detach(U32 threadId);

private:
    using StorageTree = BinaryTree<LocalStorage, BinaryTreeAutoBalancing>;
    using StorageIterator = BinaryTreeStackIterator<StorageTree>;

    // Runs on a thread that ends with a record it has not detached.
    static void OnThreadExit(void* value);

    // The rest run under m_Lock.
    LocalStorage* Find(U32 threadId) const;
    LocalStorage* TakePoolRecord();
    void ReleaseDeadThreadStorages();
    // Takes storage out of the tree; a pool record goes back to the free list.
    void Unlink(LocalStorage& storage);
    void Release(LocalStorage& storage);
    bool IsPoolRecord(const LocalStorage& storage) const;
    LocalStorage* StorageOrReport(U32 line);

    LocalStorage m_Pool[POOL_SIZE];
    BinaryTreeNodeList<LocalStorage> m_FreeRecords;
    StorageTree m_Storages;
    U32 m_StorageCount = 0;
    U32 m_FreeRecordCount = 0;
    BitVector<VIMBLE_CFG_TLS_MAX_SLOTS> m_usedSlots;
    mutable SpinLock m_Lock;
    Platform::ThreadLocalKey m_PlatformIndex;

    static Tls* ms_Instance;
};
} // namespace Vimble
