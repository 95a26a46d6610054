// Index
//   [Setup]      construction, Configure, shut-down, the kernel lock
//   [Pools]      requests, clusters, MBufs
//   [Queue]      QueueRead, GetResult, cancelling
//   [Serving]    serving the current request from the cache and the hardware
//   [Kernel]     the kernel thread, completed reads, callbacks
//   [Cache]      acquiring and invalidating clusters
//   [Files]      asynchronous files and file entries
//   [Dumps]      statistics and diagnostic output
#include "vimble/asynch/AsynchDevice.h"

#include "vimble/asynch/AsynchFile.h"
#include "vimble/container/LockFreeNodeDispenser.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/Stopwatch.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/math/Hash.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocHelper.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 HwMemPageSize = 4096;
constexpr U32 InitialRequestCount = 16;
constexpr U32 InitialRequestGrowth = 32;
constexpr U32 ClusterGrowth = 2;
constexpr U64 NoEnd = ~U64{0};

U32 NextGenerationId(U32 requestId)
{
    const U32 generation = ((requestId >> 16) + 1) | 0x8000u;
    return (generation << 16) | (requestId & 0xFFFFu);
}

} // namespace

// ---------------------------------------------------------------------------
// [Setup]
// ---------------------------------------------------------------------------

AsynchDevice::AsynchDevice(const char* pDeviceName, MemInterface* pAllocator)
    : DeviceInterface(pDeviceName, TypeName, SupportedModes)
    , m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
    // The pool's stacks take their nodes from the process's one dispenser.
    if (!LockFreeNodeDispenser<MBuf*>::GetGlobal())
        m_pOwnDispenser = MemNew<LockFreeNodeDispenser<MBuf*>>(m_pAllocator, this, "Vimble::AsynchDevice::Dispenser",
                                                               "LockFreeNodeDispenser<MBuf*>", __LINE__, __FILE__,
                                                               0u, m_pAllocator);
    m_pMBufPool = MemNew<MBufPool>(m_pAllocator, this, "Vimble::AsynchDevice::MBufPool", "MBufPool", __LINE__,
                                   __FILE__, m_pAllocator);
}

AsynchDevice::~AsynchDevice()
{
    // A derived device that skipped Shutdown still must not leave its kernel
    // running on a half-destroyed object.
    if (!IsStopped())
    {
        VIMBLE_REPORT("[Vimble::AsynchDevice] Device destroyed without Shutdown");
        StopKernel();
    }
    VerifyCondition(m_ClusterList.Size() == 0, "m_ClusterList.Size() == 0");
    for (U32 i = 0; i < MaxRequestArrays; ++i)
        VerifyCondition(m_pRequestArrays[i] == nullptr, "m_pRequestArrays[i] == 0");
    MemDelete(m_pMBufPool, m_pAllocator, __LINE__, __FILE__);
    MemDelete(m_pOwnDispenser, m_pAllocator, __LINE__, __FILE__);
}

bool AsynchDevice::Configure(U32 bufferAlignment, U32 sectorSize, U32 sectorsPerCluster, S32 clusterPoolSize,
                             U32 mbufPoolSize, U32 requestPoolSize, U32 setUpValue, U32 kernelStackSize,
                             bool hwIsBlocking, bool perFileCaches, U32 retries, U32 pollsPerSecond)
{
    if (!VerifyCondition(bufferAlignment > 0 && bufferAlignment < HwMemPageSize,
               "(BufferAlignement > 0) && (BufferAlignement < VIMBLE_HW_MEM_PAGE_SIZE)"))
        bufferAlignment = std::clamp<U32>(bufferAlignment, 1, HwMemPageSize - 1);
    if (!VerifyCondition(sectorSize > 0, "SectorSize > 0"))
        sectorSize = 1;
    if (!VerifyCondition(requestPoolSize < 0xFFFFu, "RequestPoolSize < U16_Max"))
        requestPoolSize = FilledRequestArrays * RequestsPerArray;
    if (sectorsPerCluster == 0)
        sectorsPerCluster = 1;

    m_HwIsBlocking = hwIsBlocking;
    m_PerFileCaches = perFileCaches;
    m_BufferAlignment = bufferAlignment;
    m_SectorSize = sectorSize;
    m_ClusterSize = sectorSize * sectorsPerCluster;
    m_ClusterPoolGrowth = clusterPoolSize == -1 ? ClusterGrowth : 0;
    m_RetryLimit = retries & ~RetryEndlessly;
    m_RetryEndlessly = (retries & RetryEndlessly) != 0;
    m_PollPeriod = pollsPerSecond == 0 ? 0 : 1000 / pollsPerSecond;
    m_SetUpValue = setUpValue;
    m_Statistics.m_StartTime = GetTickCount();

    m_DirectReadThreshold = 0;
    if (GetConfig()->m_AsynchSmallSectorCache == VIMBLE_CFG_ON)
    {
        VerifyCondition(clusterPoolSize != 0, "ClusterPoolSize != 0", "Unable to cache small sector read (cluster pool size is 0)");
        m_DirectReadThreshold = m_ClusterSize / 2;
    }

    m_MBufPoolMayGrow = mbufPoolSize == 0;
    bool made = m_pMBufPool && (m_MBufPoolMayGrow || m_pMBufPool->AddMBufs(mbufPoolSize));

    m_RequestPoolGrowth = requestPoolSize == 0 ? InitialRequestGrowth : 0;
    EnterKernel();
    if (!AddRequests(requestPoolSize == 0 ? InitialRequestCount : requestPoolSize))
    {
        VIMBLE_REPORT("Request Pool Allocation failure");
        made = false;
    }
    if (clusterPoolSize > 0 && !AddClusters(static_cast<U32>(clusterPoolSize)))
    {
        VIMBLE_REPORT("Request Cluster Allocation failure");
        made = false;
    }
    LeaveKernel();
    m_Configured = true;

    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->RegisterDevice(this);
    return Start(GetPriority(), kernelStackSize, GetAffinity()) && made;
}

void AsynchDevice::Shutdown()
{
    {
        ScopedLock<CriticalSection> guard(m_Lock);
        VIMBLE_ASSERT_MSG(m_FileList.Empty(), "[Vimble::AsynchDevice] Device deleted while file(s) are still opened");
        VIMBLE_ASSERT(m_FileDB.Empty());
    }
    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->UnregisterDevice(this);
    StopKernel();

    EnterKernel();
    FreeClusters();
    m_FreeRequests.Clear();
    for (U32 i = 0; i < MaxRequestArrays; ++i)
    {
        MemDeleteObjectArray(m_pRequestArrays[i], m_pAllocator, __LINE__, __FILE__);
        m_pRequestArrays[i] = nullptr;
        m_RequestArraySizes[i] = 0;
    }
    m_RequestArrayCount = 0;
    LeaveKernel();
}

bool AsynchDevice::IsAsynchronous(const DeviceInterface& device)
{
    return Zar::StringCompare(device.GetTypeName(), TypeName) == 0;
}

void AsynchDevice::StopKernel()
{
    m_Stop.store(true, std::memory_order_release);
    m_KernelEvent.Set();
    WaitForExit(Platform::InfiniteWait);
}

void AsynchDevice::EnterKernel()
{
    m_Lock.Lock();
    ++m_InKernel;
    VerifyCondition(m_InKernel == 1, "m_InKernel==1");
}

void AsynchDevice::LeaveKernel()
{
    VerifyCondition(m_InKernel == 1, "m_InKernel == 1");
    --m_InKernel;
    m_Lock.Unlock();
}

void AsynchDevice::CheckInKernel() const
{
    VerifyCondition(m_InKernel != 0, "m_InKernel");
}

void AsynchDevice::PrintError(const char* pFormat, const char* pText)
{
    if (Trace::IsChannelEnabled(Channel::Error))
        ConsolePrintf(Channel::ClassTagged | Channel::Error, pFormat, GetLabel(), pText);
}

// ---------------------------------------------------------------------------
// [Pools]
// ---------------------------------------------------------------------------

bool AsynchDevice::AddRequests(U32 count)
{
    CheckInKernel();
    while (count > 0 && m_RequestArrayCount < FilledRequestArrays)
    {
        const U32 arrayIndex = m_RequestArrayCount;
        const U32 size = std::min(count, RequestsPerArray);
        AsynchRequest* const pArray = MemNewObjectArray<AsynchRequest>(
            size, m_pAllocator, this, "Vimble::AsynchDevice::Requests", "AsynchRequest", __LINE__, __FILE__);
        if (!pArray)
            return false;
        for (U32 i = 0; i < size; ++i)
        {
            pArray[i].m_Status = AsynchRequest::FREE;
            pArray[i].m_Id = (0x8000u << 16) | (arrayIndex << 12) | i;
        }
        m_pRequestArrays[arrayIndex] = pArray;
        m_RequestArraySizes[arrayIndex] = size;
        ++m_RequestArrayCount;
        m_FreeRequests.AddItems(pArray, size);
        count -= size;
    }
    return count == 0;
}

AsynchRequest* AsynchDevice::AllocRequest()
{
    CheckInKernel();
    AsynchRequest* pRequest = m_FreeRequests.Alloc();
    if (!pRequest && m_RequestPoolGrowth != 0)
    {
        AddRequests(m_RequestPoolGrowth);
        if (m_RequestPoolGrowth < RequestsPerArray)
            m_RequestPoolGrowth *= 2;
        pRequest = m_FreeRequests.Alloc();
    }
    return pRequest;
}

void AsynchDevice::FreeRequest(AsynchRequest* pRequest)
{
    CheckInKernel();
    pRequest->m_CompletionEvent.Set();
    if (pRequest->m_pMBuf)
        MBuf::FreeChain(pRequest->m_pMBuf);
    pRequest->m_pMBuf = nullptr;
    pRequest->m_pFile = nullptr;
    pRequest->m_Status = AsynchRequest::FREE;
    pRequest->m_Id = NextGenerationId(pRequest->m_Id);
    m_FreeRequests.Free(pRequest);
}

AsynchRequest* AsynchDevice::GetRequest(U32 requestId)
{
    CheckInKernel();
    const U32 arrayIndex = (requestId >> 12) & 0xFu;
    const U32 element = requestId & 0xFFFu;
    if (arrayIndex >= m_RequestArrayCount || element >= m_RequestArraySizes[arrayIndex])
        return nullptr;
    AsynchRequest* const pRequest = &m_pRequestArrays[arrayIndex][element];
    return pRequest->m_Id == requestId ? pRequest : nullptr;
}

bool AsynchDevice::AddClusters(U32 count)
{
    CheckInKernel();
    U32 dataSize = 0;
    if (count == 0 || !MemArrayBytes(count, m_ClusterSize, 0, dataSize))
        return false;
    U8* const pData = static_cast<U8*>(MemAllocAligned(VIMBLE_MEMOP_NEW_ARRAY, dataSize, m_BufferAlignment, m_pAllocator,
                                                       this, "Vimble::AsynchDevice::DataCluster", "U8", __LINE__,
                                                       __FILE__));
    AsynchCluster* const pClusters = MemAllocTyped<AsynchCluster>(VIMBLE_MEMOP_NEW_ARRAY, count, m_pAllocator, this,
                                                                  "Vimble::AsynchDevice::Cluster", "AsynchCluster",
                                                                  __LINE__, __FILE__);
    if (!pData || !pClusters)
    {
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, pData, m_pAllocator, __LINE__, __FILE__);
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, pClusters, m_pAllocator, __LINE__, __FILE__);
        return false;
    }
    ClusterPoolBlock block;
    block.m_pData = pData;
    block.m_pClusters = pClusters;
    block.m_Count = count;
    m_ClusterList.PushBack(block);
    for (U32 i = 0; i < count; ++i)
    {
        AsynchCluster* const pCluster = ::new (static_cast<void*>(pClusters + i))
            AsynchCluster(pData + static_cast<std::size_t>(i) * m_ClusterSize, m_ClusterSize);
        pCluster->m_pOwnerList = &m_DeviceClusters;
        m_DeviceClusters.PushBack(pCluster);
        m_UsageList.PushBack(pCluster);
    }
    m_ClusterCount += count;
    return true;
}

void AsynchDevice::FreeClusters()
{
    CheckInKernel();
    for (auto it = m_ClusterList.Begin(); it != m_ClusterList.End(); ++it)
    {
        const ClusterPoolBlock& block = *it;
        for (U32 i = 0; i < block.m_Count; ++i)
        {
            AsynchCluster* const pCluster = block.m_pClusters + i;
            VIMBLE_ASSERT_MSG(pCluster->IsFree(), "A cluster is freed while MBufs point into it");
            pCluster->m_pOwnerList->Remove(pCluster);
            m_UsageList.Remove(pCluster);
            pCluster->~AsynchCluster();
        }
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, block.m_pClusters, m_pAllocator, __LINE__, __FILE__);
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, block.m_pData, m_pAllocator, __LINE__, __FILE__);
    }
    m_ClusterList.Clear();
    m_ClusterCount = 0;
}

MBuf* AsynchDevice::AllocMBuf()
{
    if (!m_pMBufPool)
        return nullptr;
    MBuf* pMBuf = m_pMBufPool->Alloc();
    if (!pMBuf && m_MBufPoolMayGrow && m_pMBufPool->AddMBufs(MBufGrowth))
        pMBuf = m_pMBufPool->Alloc();
    return pMBuf;
}

void AsynchDevice::AppendToChain(MBuf* pMBuf)
{
    if (m_pLastMBuf)
        m_pLastMBuf->SetNext(pMBuf);
    else
        m_pCurrentRequest->m_pMBuf = pMBuf;
    m_pLastMBuf = pMBuf;
}

// ---------------------------------------------------------------------------
// [Queue]
// ---------------------------------------------------------------------------

U32 AsynchDevice::QueueRead(AsynchFile& file, void* pBuffer, U32 bufferSize, U32 readSize, U64 physicalPos,
                            AsynchCallback callback, void* pUserValue, U32 priority)
{
    VerifyCondition(readSize <= bufferSize, "ReadSize <= BufferSize");
    VerifyCondition(physicalPos >= file.GetPhysicalFilePos(), "PhyPos >= File.m_PhysicalFilePos");
    VerifyCondition(physicalPos + readSize <= file.GetPhysicalEndPos(), "(PhyPos + ReadSize) <= File.GetPhysicalEndPos()");

    const bool direct = pBuffer && VIMBLE_PTR_TO_ADDR(pBuffer) % m_BufferAlignment == 0 &&
                        physicalPos % m_SectorSize == 0 && bufferSize % m_SectorSize == 0;
    EnterKernel();
    if (pBuffer && !direct && m_ClusterCount == 0 && m_ClusterPoolGrowth == 0)
    {
        LeaveKernel();
        VIMBLE_REPORT("Unable to read to unaligned user buffer (cluster pool size is 0)");
        SetError(Error::Unsupported, &file);
        return 0;
    }
    AsynchRequest* const pRequest = AllocRequest();
    if (!pRequest)
    {
        SetError(Error::OutOfRequests, &file);
        PrintError("[Vimble::AsynchDevice] ERROR: [%s] Vimble Asynch Driver running out of Requests\n");
        LeaveKernel();
        return 0;
    }
    pRequest->m_pFile = &file;
    pRequest->m_ReadSize = readSize;
    pRequest->m_PhysicalPos = physicalPos;
    pRequest->m_pCallback = callback;
    pRequest->m_pUserValue = pUserValue;
    pRequest->m_ErrorCode = 0;
    pRequest->m_pBuffer = static_cast<U8*>(pBuffer);
    pRequest->m_pMBuf = nullptr;
    pRequest->m_Direct = direct;
    pRequest->m_CompletionEvent.Reset();
    const U32 requestId = pRequest->m_Id;

    bool wakeKernel = false;
    if (m_pCurrentRequest)
    {
        pRequest->m_Status = priority == 1 ? AsynchRequest::QUEUED_PRIORITY : AsynchRequest::QUEUED;
        (priority == 1 ? m_PriorityQueue : m_NormalQueue).PushBack(pRequest);
    }
    else
    {
        StartRequest(pRequest);
        wakeKernel = !ServeRequest() && !m_CallbackList.Empty();
    }
    LeaveKernel();
    if (wakeKernel)
        m_KernelEvent.Set();
    return requestId;
}

bool AsynchDevice::GetResult(U32 requestId, MBuf** ppChain, U32 timeoutMs)
{
    if (ppChain)
        *ppChain = nullptr;
    EnterKernel();
    AsynchRequest* pRequest = GetRequest(requestId);
    if (pRequest && timeoutMs != 0)
    {
        // The request may be freed and reused meanwhile: it is looked up again.
        Event& completion = pRequest->m_CompletionEvent;
        LeaveKernel();
        completion.Wait(timeoutMs);
        EnterKernel();
        pRequest = GetRequest(requestId);
    }

    bool completed = true;
    if (!pRequest)
        Error::Set(Error::TimeOut);
    else if (pRequest->m_Status != AsynchRequest::DONE)
        completed = false;
    else if (ppChain)
    {
        if (pRequest->m_ErrorCode != 0)
            Error::Set(pRequest->m_ErrorCode);
        else
        {
            VerifyCondition(pRequest->m_pMBuf != nullptr, "pRequest->m_pMBuf");
            *ppChain = pRequest->m_pMBuf;
            pRequest->m_pMBuf = nullptr;
        }
        m_DoneList.Remove(pRequest);
        FreeRequest(pRequest);
    }
    LeaveKernel();
    return completed;
}

bool AsynchDevice::CancelRequest(U32 requestId, bool cancelRunning)
{
    EnterKernel();
    AsynchRequest* const pRequest = GetRequest(requestId);
    const bool result = pRequest && AbortRequest(pRequest, cancelRunning);
    LeaveKernel();
    return result;
}

bool AsynchDevice::AbortRequest(AsynchRequest* pRequest, bool cancelRunning)
{
    CheckInKernel();
    switch (pRequest->m_Status)
    {
    case AsynchRequest::QUEUED:
        m_NormalQueue.Remove(pRequest);
        FreeRequest(pRequest);
        return true;
    case AsynchRequest::QUEUED_PRIORITY:
        m_PriorityQueue.Remove(pRequest);
        FreeRequest(pRequest);
        return true;
    case AsynchRequest::DONE:
        m_DoneList.Remove(pRequest);
        FreeRequest(pRequest);
        return true;
    case AsynchRequest::CALLBACK:
        m_CallbackList.Remove(pRequest);
        FreeRequest(pRequest);
        return true;
    case AsynchRequest::RUNNING:
        if (!cancelRunning)
            return false;
        pRequest->m_Status = AsynchRequest::CANCELED;
        pRequest->m_ErrorCode = Error::OperationAborted;
        CancelRead(m_pCurrentContext);
        if (pRequest->m_pMBuf)
            MBuf::FreeChain(pRequest->m_pMBuf);
        pRequest->m_pMBuf = nullptr;
        m_pLastMBuf = nullptr;
        return !pRequest->m_Direct;
    default:
        return true;
    }
}

bool AsynchDevice::CancelFileRequests(AsynchFile* pFile, bool wait, bool cancelRunning)
{
    EnterKernel();
    for (U32 arrayIndex = 0; arrayIndex < m_RequestArrayCount; ++arrayIndex)
    {
        for (U32 i = 0; i < m_RequestArraySizes[arrayIndex]; ++i)
        {
            AsynchRequest* const pRequest = &m_pRequestArrays[arrayIndex][i];
            if (pRequest->m_Status != AsynchRequest::FREE && (!pFile || pRequest->m_pFile == pFile))
                AbortRequest(pRequest, cancelRunning);
        }
    }
    bool result = m_pCurrentRequest == nullptr;
    if (wait)
    {
        while (m_pCurrentRequest && (!pFile || m_pCurrentRequest->m_pFile == pFile))
        {
            LeaveKernel();
            YieldThread();
            EnterKernel();
        }
        result = true;
    }
    LeaveKernel();
    return result;
}

// ---------------------------------------------------------------------------
// [Serving]
// ---------------------------------------------------------------------------

void AsynchDevice::StartRequest(AsynchRequest* pRequest)
{
    CheckInKernel();
    m_pCurrentRequest = pRequest;
    pRequest->m_Status = AsynchRequest::RUNNING;
    m_NextPosition = pRequest->m_PhysicalPos;
    m_RemainingBytes = pRequest->m_ReadSize;
    m_pFillingCluster = nullptr;
    pRequest->m_pMBuf = nullptr;
    m_pLastMBuf = nullptr;
    m_pBufferCursor = pRequest->m_pBuffer;
    AsynchFile& file = *pRequest->m_pFile;
    m_pCurrentOwnerList = &OwnerListOf(file);
    m_pCurrentContext = m_PerFileCaches ? static_cast<FileEntry*>(file.GetHandle())->m_pHandle : file.GetHandle();
}

bool AsynchDevice::ServeRequest()
{
    CheckInKernel();
    AsynchRequest* const pRequest = m_pCurrentRequest;
    if (pRequest->m_Status == AsynchRequest::RUNNING)
    {
        AsynchCluster* pCluster = FindCluster(*m_pCurrentOwnerList, m_NextPosition);
        while (m_RemainingBytes > 0 && pCluster && pCluster->Holds(m_NextPosition))
        {
            const U32 offset = static_cast<U32>(m_NextPosition - pCluster->m_PhysicalPos);
            const U32 count = std::min(m_RemainingBytes, pCluster->m_ValidSize - offset);
            U8* const pData = pCluster->m_Block.GetData() + offset;
            m_UsageList.MoveToBack(pCluster);
            if (pRequest->m_pBuffer)
            {
                std::memcpy(m_pBufferCursor, pData, count);
                m_pBufferCursor += count;
            }
            else
            {
                MBuf* const pMBuf = AllocMBuf();
                if (!pMBuf)
                {
                    FailRequest(Error::OutOfMBufs);
                    PrintError("[Vimble::AsynchDevice] ERROR: ERROR: [%s] Vimble Asynch Driver running out of MBufs\n");
                    return false;
                }
                pMBuf->Attach(count, &pCluster->m_Block, pData);
                AppendToChain(pMBuf);
            }
            m_RemainingBytes -= count;
            m_NextPosition += count;
            pCluster = AsynchClusterList::GetNext(pCluster);
        }

        if (m_RemainingBytes > 0)
        {
            if (pRequest->m_pBuffer && pRequest->m_Direct && m_RemainingBytes >= m_DirectReadThreshold)
            {
                IssueRead(m_NextPosition, static_cast<U32>(RoundUp(m_RemainingBytes, m_SectorSize)), m_pBufferCursor);
                m_NextPosition += m_RemainingBytes;
                m_RemainingBytes = 0;
                return true;
            }
            AsynchCluster* const pFilling = AcquireCluster(m_NextPosition);
            if (!pFilling)
            {
                FailRequest(Error::OutOfMemory);
                PrintError("[Vimble::AsynchDevice] ERROR: [%s] Vimble Asynch Driver running out of Clusters\n");
                return false;
            }
            m_pFillingCluster = pFilling;
            IssueRead(pFilling->m_PhysicalPos, pFilling->m_ValidSize, pFilling->m_Block.GetData());
            pRequest->m_Direct = false;
            return true;
        }

        if (pRequest->m_pBuffer)
        {
            MBuf* const pMBuf = AllocMBuf();
            if (!pMBuf)
            {
                FailRequest(Error::OutOfMBufs);
                PrintError("[Vimble::AsynchDevice] ERROR: [%s] Vimble Asynch Driver running out of MBufs\n");
                return false;
            }
            pMBuf->SetData(pRequest->m_ReadSize, pRequest->m_pBuffer);
            pRequest->m_pMBuf = pMBuf;
        }
    }
    FinishRequest();
    return false;
}

void AsynchDevice::ServeOn()
{
    CheckInKernel();
    bool started = m_pCurrentRequest && ServeRequest();
    while (!started)
    {
        AsynchRequest* pNext = m_PriorityQueue.PopFront();
        if (!pNext)
            pNext = m_NormalQueue.PopFront();
        if (!pNext)
            return;
        StartRequest(pNext);
        started = ServeRequest();
    }
}

void AsynchDevice::IssueRead(U64 position, U32 size, U8* pBuffer)
{
    CheckInKernel();
    AsynchFile& file = *m_pCurrentRequest->m_pFile;
    const U64 fileEnd = file.GetPhysicalFilePos() + file.GetSize();
    m_ReadParameters.m_pContext = m_pCurrentContext;
    m_ReadParameters.m_Position = position;
    m_ReadParameters.m_Size = size;
    m_ReadParameters.m_pBuffer = pBuffer;
    m_ReadParameters.m_RetryCount = 0;
    m_ReadParameters.m_FileBytes = position >= fileEnd ? 0 : static_cast<U32>(std::min<U64>(size, fileEnd - position));
    StartRead(m_ReadParameters);
}

void AsynchDevice::FailRequest(U32 errorCode)
{
    CheckInKernel();
    AsynchRequest* const pRequest = m_pCurrentRequest;
    pRequest->m_ErrorCode = errorCode;
    if (pRequest->m_pMBuf)
        MBuf::FreeChain(pRequest->m_pMBuf);
    pRequest->m_pMBuf = nullptr;
    m_pLastMBuf = nullptr;
    if (errorCode != Error::OperationAborted)
        SetError(errorCode, pRequest->m_pFile);
    FinishRequest();
}

void AsynchDevice::FinishRequest()
{
    CheckInKernel();
    AsynchRequest* const pRequest = m_pCurrentRequest;
    if (pRequest->m_Status == AsynchRequest::RUNNING || pRequest->m_Direct)
    {
        if (pRequest->m_pCallback)
        {
            pRequest->m_Status = AsynchRequest::CALLBACK;
            m_CallbackList.PushBack(pRequest);
        }
        else
        {
            pRequest->m_Status = AsynchRequest::DONE;
            m_DoneList.PushBack(pRequest);
            pRequest->m_CompletionEvent.Set();
        }
    }
    else
    {
        VerifyCondition(pRequest->m_Status == AsynchRequest::CANCELED,
              "m_pCurrentRequest->m_Status == AsynchRequest::CANCELED");
        FreeRequest(pRequest);
    }
    m_pCurrentRequest = nullptr;
    m_pFillingCluster = nullptr;
    m_pLastMBuf = nullptr;
}

// ---------------------------------------------------------------------------
// [Kernel]
// ---------------------------------------------------------------------------

void AsynchDevice::StartRead(ReadParameters&)
{
    VerifyCondition(m_HwIsBlocking, "m_HwIsBlocking");
    SignalReadPending();
}

void AsynchDevice::ExecuteRead(ReadParameters&)
{
    VerifyCondition(!m_HwIsBlocking, "!m_HwIsBlocking");
}

void AsynchDevice::CancelRead(void*) {}

void AsynchDevice::OnIdle() {}

bool AsynchDevice::QueryFileSize(void*, U64&)
{
    return false;
}

bool AsynchDevice::TakeReadPending()
{
    return m_ReadPending.exchange(false, std::memory_order_acq_rel);
}

void AsynchDevice::SignalReadPending()
{
    m_ReadPending.store(true, std::memory_order_release);
    m_KernelEvent.Set();
}

void AsynchDevice::Run()
{
    while (!m_Stop.load(std::memory_order_acquire))
    {
        const bool woken = m_KernelEvent.Wait(m_PollPeriod != 0 ? m_PollPeriod : Platform::InfiniteWait);
        if (m_Stop.load(std::memory_order_acquire))
            break;
        if (!woken)
        {
            OnIdle();
            continue;
        }
        if (TakeReadPending())
        {
            ExecuteRead(m_ReadParameters);
            CompleteRead();
        }
        DispatchCallbacks();
    }
}

void AsynchDevice::CompleteRead()
{
    EnterKernel();
    if (!VerifyCondition(m_pCurrentRequest != nullptr, "m_pCurrentRequest"))
    {
        LeaveKernel();
        return;
    }
    U32 code = GetReadResult(m_ReadParameters);
    if (m_SimulatedReadError != 0)
        code = m_SimulatedReadError;
    AsynchFile* const pFile = m_pCurrentRequest->m_pFile;

    if (code != 0)
    {
        if (m_pCurrentRequest->m_Status == AsynchRequest::CANCELED)
            code = Error::OperationAborted;
        else
        {
            bool retry = ++m_ReadParameters.m_RetryCount <= m_RetryLimit;
            if (!retry && m_RetryEndlessly)
            {
                SetError(code, pFile);
                retry = true;
            }
            if (retry)
            {
                StartRead(m_ReadParameters);
                LeaveKernel();
                return;
            }
        }
        if (m_pFillingCluster)
            EmptyCluster(m_pFillingCluster);
        FailRequest(code);
    }
    else if (m_pFillingCluster)
    {
        m_pFillingCluster->m_RetryCount = m_ReadParameters.m_RetryCount;
        m_pFillingCluster = nullptr;
    }

    ServeOn();
    // The file stays open while the lock is held: closing it waits for it.
    if (code == 0)
        ReportSuccess(pFile);
    LeaveKernel();
}

void AsynchDevice::DispatchCallbacks()
{
    for (;;)
    {
        EnterKernel();
        AsynchRequest* const pRequest = m_CallbackList.PopFront();
        if (!pRequest)
        {
            LeaveKernel();
            return;
        }
        MBuf* const pChain = pRequest->m_pMBuf;
        pRequest->m_pMBuf = nullptr;
        const U32 errorCode = pRequest->m_ErrorCode;
        const AsynchCallback callback = pRequest->m_pCallback;
        void* const pUserValue = pRequest->m_pUserValue;
        const U32 requestId = pRequest->m_Id;
        FreeRequest(pRequest);
        LeaveKernel();

        if (!VerifyCondition(callback != nullptr, "cbFunction"))
        {
            if (pChain)
                MBuf::FreeChain(pChain);
            continue;
        }
        Stopwatch stopwatch(true);
        callback(pChain, pUserValue, requestId, errorCode);
        stopwatch.Stop();
        const U64 microseconds = stopwatch.GetElapsedMicroseconds();
        if (microseconds > CallbackWarningMicroseconds && Trace::IsChannelEnabled(Channel::Warning))
            ConsolePrintf(Channel::ClassTagged | Channel::Warning,
                          "[Vimble::AsynchDevice] WARNING: [%s] Too much time spent in Vimble::Asynch Callback (%u "
                          "usec, Id=0x%08x, Fnc=0x%08x)\n",
                          GetLabel(), static_cast<U32>(microseconds), requestId,
                          static_cast<U32>(reinterpret_cast<std::uintptr_t>(callback)));
    }
}

// ---------------------------------------------------------------------------
// [Cache]
// ---------------------------------------------------------------------------

AsynchCluster* AsynchDevice::FindCluster(const AsynchClusterList& list, U64 position)
{
    AsynchCluster* pCluster = list.GetHead();
    while (pCluster && !pCluster->IsEmpty() && pCluster->GetEnd() <= position)
        pCluster = AsynchClusterList::GetNext(pCluster);
    return pCluster;
}

void AsynchDevice::EmptyCluster(AsynchCluster* pCluster)
{
    pCluster->Empty();
    pCluster->m_pOwnerList->MoveToBack(pCluster);
}

AsynchClusterList& AsynchDevice::OwnerListOf(AsynchFile& file)
{
    return m_PerFileCaches ? static_cast<FileEntry*>(file.GetHandle())->m_Clusters : m_DeviceClusters;
}

AsynchCluster* AsynchDevice::AcquireCluster(U64 position)
{
    CheckInKernel();
    AsynchCluster* pChosen = nullptr;
    for (;;)
    {
        for (AsynchCluster* pCluster = m_UsageList.GetHead(); pCluster;
             pCluster = DList<AsynchCluster, 0>::GetNext(pCluster))
        {
            if (!pCluster->IsFree())
                continue;
            if (pCluster->m_RetryCount == 0)
            {
                pChosen = pCluster;
                break;
            }
            if (!pChosen || pCluster->m_RetryCount < pChosen->m_RetryCount)
                pChosen = pCluster;
        }
        if (pChosen)
            break;
        if (m_ClusterPoolGrowth == 0 || !AddClusters(m_ClusterPoolGrowth))
            return nullptr;
        m_ClusterPoolGrowth *= 2;
    }

    const AsynchFile& file = *m_pCurrentRequest->m_pFile;
    const U64 start = std::max<U64>(RoundDown(position, m_ClusterSize), file.GetPhysicalFilePos());
    const U64 end = std::min<U64>(RoundDown(position, m_ClusterSize) + m_ClusterSize, file.GetPhysicalEndPos());
    pChosen->m_RetryCount = 0;
    pChosen->m_PhysicalPos = start;
    pChosen->m_ValidSize = static_cast<U32>(end - start);

    // The owner list stays sorted, empty clusters last.
    pChosen->m_pOwnerList->Remove(pChosen);
    pChosen->m_pOwnerList = m_pCurrentOwnerList;
    AsynchCluster* pFollowing = m_pCurrentOwnerList->GetHead();
    while (pFollowing && !pFollowing->IsEmpty() && pFollowing->m_PhysicalPos < start)
        pFollowing = AsynchClusterList::GetNext(pFollowing);
    if (pFollowing)
        m_pCurrentOwnerList->InsertBefore(pFollowing, pChosen);
    else
        m_pCurrentOwnerList->PushBack(pChosen);
    return pChosen;
}

void AsynchDevice::InvalidateRange(AsynchFile* pFile, U64 physicalPos, U64 size)
{
    CheckInKernel();
    if (!VIMBLE_VERIFY(pFile))
        return;
    // A range to the end of the addresses stops one short of all ones.
    const U64 end = size >= NoEnd - physicalPos ? NoEnd - 1 : physicalPos + size;
    AsynchCluster* pCluster = FindCluster(OwnerListOf(*pFile), physicalPos);
    // Emptied clusters go behind the empty ones, so the walk ends before them.
    while (pCluster && !pCluster->IsEmpty() && pCluster->m_PhysicalPos < end)
    {
        AsynchCluster* const pNext = AsynchClusterList::GetNext(pCluster);
        EmptyCluster(pCluster);
        pCluster = pNext;
    }
}

void AsynchDevice::InvalidateFileCache(AsynchFile* pFile)
{
    EnterKernel();
    if (pFile)
        InvalidateRange(pFile, 0, NoEnd);
    else
    {
        for (AsynchFile* pOpen = m_FileList.GetHead(); pOpen; pOpen = DList<AsynchFile, 0>::GetNext(pOpen))
            InvalidateRange(pOpen, 0, NoEnd);
    }
    LeaveKernel();
}

// ---------------------------------------------------------------------------
// [Files]
// ---------------------------------------------------------------------------

bool AsynchDevice::GetModes(const char*, U32, U32& modes)
{
    modes = SupportedModes;
    return true;
}

File* AsynchDevice::GetOpenFile(U32 index)
{
    ScopedLock<CriticalSection> guard(m_Lock);
    AsynchFile* pFile = m_FileList.GetHead();
    for (U32 i = 0; i < index && pFile; ++i)
        pFile = DList<AsynchFile, 0>::GetNext(pFile);
    return pFile;
}

File* AsynchDevice::OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode)
{
    if (mode & ~OpenModes)
    {
        SetError(Error::Unsupported, nullptr);
        if (Trace::IsChannelEnabled(Channel::Warning))
            ConsolePrintf(Channel::ClassTagged | Channel::Warning,
                          "[Vimble::AsynchDevice] WARNING: [%s] Vimble File '%s' opened with unsupported mode\n",
                          GetLabel(), pFileName ? pFileName : "");
        return nullptr;
    }
    return OpenAsynchFile(pFileName, deviceNameLength);
}

void AsynchDevice::CloseFile(File* pFile)
{
    CloseAsynchFile(static_cast<AsynchFile*>(pFile));
}

AsynchFile* AsynchDevice::OpenAsynchFile(const char* pName, U32 deviceNameLength)
{
    if (!VIMBLE_VERIFY(pName))
        return nullptr;
    EnterKernel();
    U64 physicalPos = 0;
    U64 size = 0;
    void* pHandle = nullptr;
    FileEntry* pEntry = nullptr;
    bool opened = false;
    if (m_PerFileCaches)
    {
        pEntry = OpenFileEntry(pName, deviceNameLength, physicalPos, size);
        pHandle = pEntry;
        opened = pEntry != nullptr;
    }
    else
        opened = OpenPhysical(pName, deviceNameLength, physicalPos, size, pHandle);
    if (!opened)
    {
        LeaveKernel();
        return nullptr;
    }

    AsynchFile* const pFile = MemNew<AsynchFile>(m_pAllocator, this, "Vimble::AsynchDiskFile", "AsynchFile", __LINE__,
                                                  __FILE__, *this, pHandle, physicalPos, size);
    if (!pFile)
    {
        // Nothing may keep the physical file open for a file that never was.
        if (pEntry)
            CloseFileEntry(pEntry);
        else
            ClosePhysical(pHandle);
        SetError(Error::OutOfMemory, nullptr);
        PrintError("[Vimble::AsynchDevice] ERROR: [%s] Out Of Memory while creating Vimble Asynch File %s\n", pName);
        LeaveKernel();
        return nullptr;
    }
    pFile->SetName(pName);
    m_FileList.PushBack(pFile);
    LeaveKernel();
    return pFile;
}

void AsynchDevice::CloseAsynchFile(AsynchFile* pFile)
{
    if (!VerifyCondition(pFile != nullptr, "pFile"))
        return;
    CancelFileRequests(pFile, true, true);
    EnterKernel();
    m_FileList.Remove(pFile);
    if (m_PerFileCaches)
        CloseFileEntry(static_cast<FileEntry*>(pFile->GetHandle()));
    else
        ClosePhysical(pFile->GetHandle());
    LeaveKernel();
    MemDelete(pFile, m_pAllocator, __LINE__, __FILE__);
}

AsynchDevice::FileEntry* AsynchDevice::FindFileEntry(U32 hash, const char* pName, bool& collided)
{
    collided = false;
    if (FileEntry** ppEntry = m_FileDB.Find(hash))
    {
        if (CompareName((*ppEntry)->m_Path.Get(), pName, 0) == 0)
            return *ppEntry;
        collided = true;
    }
    for (FileEntry* pEntry = m_CollidedEntries.GetHead(); pEntry; pEntry = DList<FileEntry, 0>::GetNext(pEntry))
    {
        if (pEntry->m_Hash == hash && CompareName(pEntry->m_Path.Get(), pName, 0) == 0)
            return pEntry;
    }
    return nullptr;
}

AsynchDevice::FileEntry* AsynchDevice::OpenFileEntry(const char* pName, U32 deviceNameLength, U64& physicalPos,
                                                     U64& size)
{
    CheckInKernel();
    const U32 hash = SuperFastHash(pName);
    bool collided = false;
    FileEntry* pEntry = FindFileEntry(hash, pName, collided);
    if (pEntry)
    {
        ++pEntry->m_RefCount;
        physicalPos = pEntry->m_PhysicalPos;
        size = pEntry->m_Size;
        return pEntry;
    }

    void* pHandle = nullptr;
    if (!OpenPhysical(pName, deviceNameLength, physicalPos, size, pHandle))
        return nullptr;
    pEntry = MemNew<FileEntry>(m_pAllocator, this, "Vimble::Asynch::FileEntry", "FileEntry", __LINE__, __FILE__);
    if (!pEntry || (!collided && !m_FileDB.Set(hash, pEntry)))
    {
        MemDelete(pEntry, m_pAllocator, __LINE__, __FILE__);
        ClosePhysical(pHandle);
        SetError(Error::OutOfMemory, nullptr);
        PrintError("[Vimble::AsynchDevice] ERROR: [%s] Asynch Driver running out of memory");
        return nullptr;
    }
    pEntry->m_PhysicalPos = physicalPos;
    pEntry->m_Size = size;
    pEntry->m_pHandle = pHandle;
    pEntry->m_RefCount = 1;
    pEntry->m_Hash = hash;
    pEntry->m_Path.Set(pName);
    if (collided)
        m_CollidedEntries.PushBack(pEntry);
    return pEntry;
}

void AsynchDevice::CloseFileEntry(FileEntry* pEntry)
{
    CheckInKernel();
    if (!VerifyCondition(pEntry != nullptr, "pFileToClose") || --pEntry->m_RefCount > 0)
        return;
    ClosePhysical(pEntry->m_pHandle);
    if (FileEntry** ppStored = m_FileDB.Find(pEntry->m_Hash); ppStored && *ppStored == pEntry)
        m_FileDB.Remove(pEntry->m_Hash);
    else
        m_CollidedEntries.Remove(pEntry);
    while (AsynchCluster* const pCluster = pEntry->m_Clusters.PopFront())
    {
        pCluster->Empty();
        pCluster->m_pOwnerList = &m_DeviceClusters;
        m_DeviceClusters.PushBack(pCluster);
    }
    MemDelete(pEntry, m_pAllocator, __LINE__, __FILE__);
}

// ---------------------------------------------------------------------------
// [Dumps]
// ---------------------------------------------------------------------------

void AsynchDevice::GetStatistics(AsynchStatistics& statistics) const
{
    statistics = m_Statistics;
}

void AsynchDevice::ResetStatistics()
{
    m_Statistics = AsynchStatistics();
    m_Statistics.m_StartTime = GetTickCount();
}

S32 AsynchDevice::DumpClusters(U32 channel)
{
    if (!Trace::IsChannelEnabled(channel))
        return -1;
    static const char* const Rule = "------------------------------------------------------\n";
    ConsolePrint(channel, "\n");
    ConsolePrint(channel, Rule);
    ConsolePrint(channel, " BUFFER   PHYSICAL POSITION    SIZE  RETRY NBREF  AGE\n");
    ConsolePrint(channel, Rule);
    EnterKernel();
    U32 age = m_ClusterCount;
    for (AsynchCluster* pCluster = m_UsageList.GetHead(); pCluster;
         pCluster = DList<AsynchCluster, 0>::GetNext(pCluster), --age)
    {
        ConsolePrintf(channel, "%08lX  %08lx:%08lx %+6u   %+3u   %+3u   %+3u\n",
                      static_cast<unsigned long>(
                          static_cast<U32>(reinterpret_cast<std::uintptr_t>(pCluster->m_Block.GetData()))),
                      static_cast<unsigned long>(pCluster->m_PhysicalPos >> 32),
                      static_cast<unsigned long>(pCluster->m_PhysicalPos & 0xFFFFFFFFu), pCluster->m_ValidSize,
                      pCluster->m_RetryCount, static_cast<U32>(pCluster->m_Block.GetRefCount()), age);
    }
    LeaveKernel();
    ConsolePrint(channel, Rule);
    return -1;
}

S32 AsynchDevice::DumpInfo(U32 channel)
{
    if (!Trace::IsChannelEnabled(channel))
        return -1;
    ConsolePrint(channel, "<ENABLE THE STATCOUNTER MODULE TO HAVE MORE INFO ABOUT THE STATE OF THE DRIVER>\n");
    ConsolePrint(channel, "<DRIVER THREAD INFO>\n");
    ConsolePrintf(channel, "  ThreadID                               : 0x%08lx\n",
                  static_cast<unsigned long>(GetThreadId()));
    ConsolePrintf(channel, "  Name                                   : %s\n", ThreadBase::GetName());
    ConsolePrintf(channel, "  Priority                               : %u\n", static_cast<U32>(GetPriority()));
    ConsolePrintf(channel, "  Affinity                               : %i\n", static_cast<S32>(GetAffinity()));
    ConsolePrintf(channel, "  Stack Usage (Peak/TotalSize)           : %u/%u\n", 0u, GetStackSize());
    ConsolePrint(channel, "\n");
    if (m_SimulatedReadError != 0)
        ConsolePrintf(channel, "- WARNING: THE DRIVER HAS BEEN CONFIGURED TO SIMULATE READ ERROR %u (%s)\n",
                      m_SimulatedReadError, Error::GetText(m_SimulatedReadError));
    ConsolePrintf(channel, "- This device operate in %sblocking mode\n", m_HwIsBlocking ? "" : "non-");
    ConsolePrintf(channel, "- This device %s access to the absolute file position information\n",
                  m_PerFileCaches ? "does not have" : "has");
    if (m_RetryEndlessly)
        ConsolePrint(channel, "- On read error, this device will retry endlessly\n");
    else
        ConsolePrintf(channel, "- On read error, this device will retry %u times\n", m_RetryLimit);
    char sectorText[32];
    char thresholdText[32];
    Zar::FormatSize(sectorText, sizeof sectorText, m_SectorSize, " Bytes", 16);
    Zar::FormatSize(thresholdText, sizeof thresholdText, m_DirectReadThreshold, " Bytes", 16);
    ConsolePrintf(channel, "- This device has %s sectors, and each read are optimized to %s clusters.\n", sectorText,
                  thresholdText);
    ConsolePrint(channel, "Call this function with 'reset' keyword in order to reset the stats\n\n");
    return -1;
}

const char* AsynchDevice::GetCurrentFileName()
{
    ScopedLock<CriticalSection> guard(m_Lock);
    if (!m_PerFileCaches || !m_pCurrentRequest)
        return nullptr;
    return static_cast<FileEntry*>(m_pCurrentRequest->m_pFile->GetHandle())->m_Path.Get();
}
} // namespace Vimble
