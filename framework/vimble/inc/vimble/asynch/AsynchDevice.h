// The framework's asynchronous read driver: a read-only device whose files are
// read through requests. A caller queues a read and gets an identifier back at
// once, then waits for it, polls it, cancels it or lets a callback run. The
// device is its own kernel thread: it drives the hardware read layer of the
// derived class and calls every callback. A cache of sector-aligned clusters
// sits in front of the hardware, and MBuf reads point into it without copying.
// Any thread may call; the device lock serialises the state with the kernel.
//
// Index
//   [Setup]      construction, Configure, shut-down
//   [Requests]   queue, wait, cancel
//   [Files]      opening and closing asynchronous files
//   [Hardware]   the slots a derived device fills
//   [Dumps]      statistics and diagnostic output
#pragma once

#include "vimble/asynch/AsynchCluster.h"
#include "vimble/asynch/AsynchRequest.h"
#include "vimble/container/DList.h"
#include "vimble/container/MBufPool.h"
#include "vimble/container/StaticPool.h"
#include "vimble/container/VimbleHashMap.h"
#include "vimble/container/VimbleList.h"
#include "vimble/core/StatCounter.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/device/File.h"
#include "vimble/string/StaticString.h"
#include "vimble/thread/CriticalSection.h"
#include "vimble/thread/Event.h"
#include "vimble/thread/SpinLock.h"
#include "vimble/thread/Thread.h"

#include <atomic>

namespace Vimble
{
class AsynchFile;
class MemInterface;
template <class T> class LockFreeNodeDispenser;

// What the device learns of its counters (kept empty in this build).
struct AsynchStatistics
{
    StatCounter m_Requests;
    StatCounter m_CacheHits;
    StatCounter m_HardwareReads;
    StatCounter m_BytesRead;
    U32 m_StartTime = 0;
    // Whether the counters count.
    bool m_Enabled = false;
};

class AsynchDevice : public DeviceInterface, public Thread
{
public:
    // The mode bit that only asynchronous devices declare.
    static constexpr U32 ASYNCH = 0x100;
    static constexpr U32 SupportedModes = File::READ | File::RANDOM | ASYNCH; // 289
    // Modes a file may be opened with.
    static constexpr U32 OpenModes = File::READ | File::RANDOM | ASYNCH;
    static constexpr U32 MaxRequestArrays = 16;
    static constexpr U32 FilledRequestArrays = 15;
    static constexpr U32 RequestsPerArray = 4096;
    // The top bit of Configure's retries: retry past the limit, for ever.
    static constexpr U32 RetryEndlessly = 0x80000000u;
    // A callback that runs longer is reported.
    static constexpr U64 CallbackWarningMicroseconds = 50000;
    static constexpr U32 MBufGrowth = 16;
    // The type name of every asynchronous device.
    static constexpr const char* TypeName = "Asynch";

    // Whether device is an asynchronous device (by its type name).
    static bool IsAsynchronous(const DeviceInterface& device);

    // The parameters of one hardware read.
    struct ReadParameters
    {
        // The file's hardware handle (OpenPhysical's).
        void* m_pContext = nullptr;
        U64 m_Position = 0;
        U32 m_Size = 0;
        U8* m_pBuffer = nullptr;
        U32 m_RetryCount = 0;
        // How many of the bytes lie before the end of the file: a read that
        // brings fewer has failed.
        U32 m_FileBytes = 0;
    };

    // ---------------------------------------------------------------------------
    // [Setup]
    // ---------------------------------------------------------------------------

    // The device part ("Asynch", modes 289) and the thread part; nothing runs
    // before Configure. A null allocator is the framework's default allocator.
    AsynchDevice(const char* pDeviceName, MemInterface* pAllocator = nullptr);
    // Reports what Shutdown should have freed, then frees the MBuf pool.
    ~AsynchDevice() override;

    // Fixes the settings, makes the initial pools, registers the device and
    // starts the kernel thread. Called once, by the derived constructor.
    // clusterPoolSize -1 makes clusters on demand; mbufPoolSize and
    // requestPoolSize 0 let those pools grow. retries: the limit, with
    // RetryEndlessly added to retry for ever. False when a pool could not be
    // made or the thread did not start.
    bool Configure(U32 bufferAlignment, U32 sectorSize, U32 sectorsPerCluster, S32 clusterPoolSize, U32 mbufPoolSize,
                   U32 requestPoolSize, U32 setUpValue, U32 kernelStackSize, bool hwIsBlocking, bool perFileCaches,
                   U32 retries, U32 pollsPerSecond);

    using DeviceInterface::GetName;
    using ThreadBase::GetName;

    U32 GetSectorSize() const { return m_SectorSize; }
    U32 GetBufferAlignment() const { return m_BufferAlignment; }
    U32 GetClusterSize() const { return m_ClusterSize; }

    // value rounded to a multiple of unit (a sector or cluster size).
    static U64 RoundDown(U64 value, U32 unit) { return value - value % unit; }
    static U64 RoundUp(U64 value, U32 unit) { return RoundDown(value + unit - 1, unit); }

    // ---------------------------------------------------------------------------
    // [Requests]
    // ---------------------------------------------------------------------------

    // Queues a read of readSize bytes at the physical position into pBuffer
    // (bufferSize bytes), or into an MBuf chain when pBuffer is null. priority
    // 1 is the priority queue. Answers the request's identifier, 0 on failure
    // (the file's error tells why). A read the cache can answer completes
    // before this returns.
    U32 QueueRead(AsynchFile& file, void* pBuffer, U32 bufferSize, U32 readSize, U64 physicalPos,
                  AsynchCallback callback, void* pUserValue, U32 priority);
    // Waits up to timeoutMs (Platform::InfiniteWait: no limit) for the request.
    // False while it is pending. True once it completed: with ppChain, the
    // result is taken (its chain, or null and the request's error as the
    // thread's error) and the request freed; without, it stays. True with a
    // null chain and TimeOut for an identifier that no longer exists.
    bool GetResult(U32 requestId, MBuf** ppChain, U32 timeoutMs);
    // Frees a queued or completed request (its callback will not run). The
    // current request is cancelled only with cancelRunning; one whose read
    // into the caller's buffer may still go on answers false and completes
    // later with OperationAborted. False for an unknown identifier.
    bool CancelRequest(U32 requestId, bool cancelRunning);
    // Cancels every request of pFile (of every file when null). With wait,
    // waits until the file's current request is finished and answers true;
    // otherwise answers whether no request is current.
    bool CancelFileRequests(AsynchFile* pFile, bool wait, bool cancelRunning);
    // Empties the cached clusters of the file's range. The caller holds the
    // device lock: a derived device's hardware slots, which run under it.
    void InvalidateRange(AsynchFile* pFile, U64 physicalPos, U64 size);
    // Empties every cached cluster of the file (of every open file when null).
    void InvalidateFileCache(AsynchFile* pFile);
    // Raises the read-pending flag and wakes the kernel: a hardware read ended.
    void SignalReadPending();

    // ---------------------------------------------------------------------------
    // [Files]
    // ---------------------------------------------------------------------------

    // A new asynchronous file on the resolved device path pName, whose device
    // name takes deviceNameLength characters; null on failure.
    AsynchFile* OpenAsynchFile(const char* pName, U32 deviceNameLength);
    // Cancels the file's requests, waits for its running one and frees it.
    void CloseAsynchFile(AsynchFile* pFile);

    // Device slots.
    bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) override;
    File* GetOpenFile(U32 index) override;
    // Modes outside READ, RANDOM and ASYNCH are refused with Unsupported.
    File* OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode) override;
    void CloseFile(File* pFile) override;

    // ---------------------------------------------------------------------------
    // [Hardware]
    // ---------------------------------------------------------------------------

    // Opens the physical file: its physical position (a multiple of the
    // sector size), its size and the handle its reads use.
    virtual bool OpenPhysical(const char* pName, U32 deviceNameLength, U64& physicalPos, U64& size,
                              void*& pHandle) = 0;
    virtual void ClosePhysical(void* pHandle) = 0;
    // Starts a hardware read. Blocking hardware only raises the read-pending
    // flag: the kernel thread then calls ExecuteRead. Other hardware starts
    // the transfer and calls SignalReadPending when it ends.
    virtual void StartRead(ReadParameters& parameters);
    // Performs a read of blocking hardware on the kernel thread.
    virtual void ExecuteRead(ReadParameters& parameters);
    virtual void CancelRead(void* pContext);
    // Framework error code of the last hardware read; 0 for success.
    virtual U32 GetReadResult(ReadParameters& parameters) = 0;
    // Called by the kernel at each poll period without work.
    virtual void OnIdle();
    virtual bool QueryFileSize(void* pContext, U64& size);
    // Calls the callbacks of the completed requests (kernel thread).
    virtual void DispatchCallbacks();
    // The read-pending flag, cleared.
    virtual bool TakeReadPending();

    // The kernel thread.
    void Run() override;

    // ---------------------------------------------------------------------------
    // [Dumps]
    // ---------------------------------------------------------------------------

    void GetStatistics(AsynchStatistics& statistics) const;
    void ResetStatistics();
    // Print on the channel while it is enabled; both answer -1.
    S32 DumpInfo(U32 channel);
    S32 DumpClusters(U32 channel);
    // The path of the current request's file entry (per-file caches only).
    const char* GetCurrentFileName();

protected:
    // Unregisters the device, ends the kernel thread and frees the pools. The
    // derived destructor calls it first; no file may be open.
    void Shutdown();

    MemInterface* GetAllocator() const { return m_pAllocator; }

private:
    // The cache and hardware handle of one physical file (per-file caches).
    struct FileEntry : public DListNode<1>
    {
        AsynchClusterList m_Clusters;
        U64 m_PhysicalPos = 0;
        U64 m_Size = 0;
        void* m_pHandle = nullptr;
        U32 m_RefCount = 0;
        U32 m_Hash = 0;
        StaticString m_Path;
    };

    // Clusters made together: one data block and one descriptor array.
    struct ClusterPoolBlock
    {
        U8* m_pData = nullptr;
        AsynchCluster* m_pClusters = nullptr;
        U32 m_Count = 0;
    };

    using RequestList = DList<AsynchRequest, 0>;

    void EnterKernel();
    void LeaveKernel();
    void CheckInKernel() const;

    // Request pool.
    bool AddRequests(U32 count);
    AsynchRequest* AllocRequest();
    void FreeRequest(AsynchRequest* pRequest);
    AsynchRequest* GetRequest(U32 requestId);

    // Serving.
    void StartRequest(AsynchRequest* pRequest);
    bool ServeRequest();
    // Serves the current request, then the queued ones, until a hardware
    // read is started or nothing is left.
    void ServeOn();
    void CompleteRead();
    void FailRequest(U32 errorCode);
    void FinishRequest();
    bool AbortRequest(AsynchRequest* pRequest, bool cancelRunning);
    void IssueRead(U64 position, U32 size, U8* pBuffer);
    MBuf* AllocMBuf();
    void AppendToChain(MBuf* pMBuf);

    // Cache.
    bool AddClusters(U32 count);
    void FreeClusters();
    // A free cluster for the window of position, placed in the current owner
    // list; null when none can be had.
    AsynchCluster* AcquireCluster(U64 position);
    static AsynchCluster* FindCluster(const AsynchClusterList& list, U64 position);
    // Empties the cluster and moves it to the end of its owner list.
    static void EmptyCluster(AsynchCluster* pCluster);
    AsynchClusterList& OwnerListOf(AsynchFile& file);

    // File entries.
    FileEntry* OpenFileEntry(const char* pName, U32 deviceNameLength, U64& physicalPos, U64& size);
    // Drops a reference; the last one closes the physical file and empties
    // the entry's clusters back into the device's list.
    void CloseFileEntry(FileEntry* pEntry);
    FileEntry* FindFileEntry(U32 hash, const char* pName, bool& collided);

    void PrintError(const char* pFormat, const char* pText = nullptr);
    void StopKernel();

    MemInterface* m_pAllocator;

    // Settings (Configure).
    U32 m_BufferAlignment = 1;
    U32 m_SectorSize = 1;
    U32 m_ClusterSize = 1;
    U32 m_DirectReadThreshold = 0;
    U32 m_RetryLimit = 0;
    bool m_RetryEndlessly = false;
    U32 m_PollPeriod = 0;
    bool m_HwIsBlocking = true;
    bool m_PerFileCaches = false;
    bool m_MBufPoolMayGrow = true;
    U32 m_RequestPoolGrowth = 0;
    U32 m_ClusterPoolGrowth = 0;
    U32 m_SetUpValue = 0;
    U32 m_SimulatedReadError = 0;
    bool m_Configured = false;

    // Open files and file entries.
    DList<AsynchFile, 0> m_FileList;
    VimbleHashMap<U32, FileEntry*> m_FileDB;
    DList<FileEntry, 0> m_CollidedEntries;

    // Requests.
    StaticPool<AsynchRequest, SpinLock, 0> m_FreeRequests;
    AsynchRequest* m_pRequestArrays[MaxRequestArrays] = {};
    U32 m_RequestArraySizes[MaxRequestArrays] = {};
    U32 m_RequestArrayCount = 0;
    RequestList m_NormalQueue;
    RequestList m_PriorityQueue;
    RequestList m_CallbackList;
    RequestList m_DoneList;

    // The current request and how far it got.
    AsynchRequest* m_pCurrentRequest = nullptr;
    U64 m_NextPosition = 0;
    U32 m_RemainingBytes = 0;
    AsynchCluster* m_pFillingCluster = nullptr;
    MBuf* m_pLastMBuf = nullptr;
    U8* m_pBufferCursor = nullptr;
    AsynchClusterList* m_pCurrentOwnerList = nullptr;
    void* m_pCurrentContext = nullptr;
    ReadParameters m_ReadParameters;

    // Cache.
    AsynchClusterList m_DeviceClusters;
    DList<AsynchCluster, 0> m_UsageList;
    VimbleList<ClusterPoolBlock> m_ClusterList;
    U32 m_ClusterCount = 0;

    // The MBuf node dispenser this device made, in a build that keeps none
    // of its own (the libraries'); it outlives the pool.
    LockFreeNodeDispenser<MBuf*>* m_pOwnDispenser = nullptr;
    MBufPool* m_pMBufPool = nullptr;

    // Kernel.
    Event m_KernelEvent{false, true};
    std::atomic<bool> m_ReadPending{false};
    std::atomic<bool> m_Stop{false};
    CriticalSection m_Lock;
    U32 m_InKernel = 0;
    AsynchStatistics m_Statistics;
};
} // namespace Vimble
