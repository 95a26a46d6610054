#include "vimble/logging/MemoryLogger.h"

#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
MemoryLogger* MemoryLogger::ms_Instance = nullptr;

namespace
{
bool IsOn(S32 configSwitch)
{
    return configSwitch == VIMBLE_CFG_ON;
}

// The module's file name without its folders and its extension.
void CopyModuleName(const char* pPath, char* pName, U32 capacity)
{
    const char* pStart = pPath ? pPath : "";
    for (const char* p = pStart; *p; ++p)
    {
        if (*p == '/' || *p == '\\')
            pStart = p + 1;
    }
    const char* const pDot = std::strrchr(pStart, '.');
    std::size_t length = pDot ? static_cast<std::size_t>(pDot - pStart) : std::strlen(pStart);
    length = std::min<std::size_t>(length, capacity - 1);
    std::memcpy(pName, pStart, length);
    pName[length] = '\0';
}
} // namespace

MemoryLogger::MemoryLogger()
    : m_Modules{}
    , m_StartTick(GetTickCount())
{
    const Config& config = *GetConfig();
    Options options;
    options.m_Time = IsOn(config.m_MemLogTime);
    options.m_Thread = IsOn(config.m_MemLogThread);
    options.m_Overhead = IsOn(config.m_MemLogOverhead);
    options.m_Spare = IsOn(config.m_MemLogSpareBytes);
    options.m_Owner = IsOn(config.m_MemLogOwner);
    options.m_Tag = IsOn(config.m_MemLogTag);
    options.m_Type = IsOn(config.m_MemLogTypeText);
    options.m_File = IsOn(config.m_MemLogSourceFileAndLine);
    options.m_CallStacks = IsOn(config.m_MemLogCallStacks);
    options.m_NeverWritten = IsOn(config.m_MemLogNeverWrittenBytes);
    options.m_Version = IsOn(config.m_MemLogVersion);
    options.m_MinOverhead = IsOn(config.m_MemLogMinimumOverhead);
    options.m_MaxOverhead = IsOn(config.m_MemLogMaximumOverhead);
    options.m_TrackingFlag = IsOn(config.m_MemLogTrackingFlag);
    options.m_CompressedNumbers = IsOn(config.m_MemLogCompressedNumbers);
    options.m_HeaderOption = IsOn(config.m_MemLogHeader);
    // Without memory tracking the packets are built and dropped.
    SetOptionalFlags(options, NoDepthLimit, IsOn(config.m_MemTracking) ? config.m_MemLogFile : nullptr);

    // The depth is not limited: the trace keeps all its entries. Capture
    // itself and CheckModules are left out.
    m_CallStack.SetFramesToSkip(2);

    ms_Instance = this;
    Init(static_cast<U32>(GetTime()), static_cast<U8>(sizeof(std::uintptr_t) * 8), true);
}

MemoryLogger::~MemoryLogger()
{
    ms_Instance = SingletonShutDownMark<MemoryLogger>();
}

MemoryLogger* MemoryLogger::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemoryLogger, ms_Instance);
    return ms_Instance;
}

GenericMemoryLogger::Stamp MemoryLogger::MakeStamp() const
{
    return Stamp{GetOptions().m_Time ? GetTickCount() - m_StartTick : 0,
                 GetOptions().m_Thread ? GetCurrentThreadId() : 0};
}

// ---------------------------------------------------------------------------
// What the trackers report
// ---------------------------------------------------------------------------

void MemoryLogger::LogAlloc(U32 allocCall, const BlockInfo& block)
{
    // One lock over the capture and the packet: the stack is the logger's own.
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    const CallStackTrace* const pCallStack = CheckModules();
    WriteAlloc(MakeStamp(), allocCall, block, pCallStack);
}

void MemoryLogger::LogRealloc(const BlockInfo& block, const void* pOldPointer)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    const CallStackTrace* const pCallStack = CheckModules();
    WriteRealloc(MakeStamp(), block, pOldPointer, pCallStack);
}

void MemoryLogger::LogFree(U32 freeCall, const void* pPointer, U32 neverWritten, U32 line, const char* pFile)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    const CallStackTrace* const pCallStack = CheckModules();
    WriteFree(MakeStamp(), freeCall, pPointer, neverWritten, line, pFile, pCallStack);
}

void MemoryLogger::LogMarker(const void* pMarker, U8 allocatorId, U32 line, const char* pFile)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    CheckModules();
    WriteMarker(MakeStamp(), pMarker, allocatorId, line, pFile);
}

void MemoryLogger::LogFreeToMarker(const void* pMarker, const void* pLower, const void* pUpper, U8 allocatorId,
                                   U32 line, const char* pFile, bool trackingFlag)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    CheckModules();
    WriteFreeToMarker(MakeStamp(), pMarker, pLower, pUpper, allocatorId, line, pFile, trackingFlag);
}

void MemoryLogger::LogPageAlloc(const void* pAddress, U32 size, U8 allocatorId)
{
    WritePageAlloc(MakeStamp(), pAddress, size, allocatorId, 0, 0);
}

void MemoryLogger::LogPageFree(const void* pAddress)
{
    WritePageFree(MakeStamp(), pAddress);
}

void MemoryLogger::LogAllocator(U8 allocatorId, const char* pName, const char* pVersion, U32 minOverhead,
                                U32 maxOverhead)
{
    WriteAllocator(MakeStamp(), allocatorId, pName, pVersion, minOverhead, maxOverhead);
}

void MemoryLogger::LogStackRange(U8 allocatorId, const void* pStart, const void* pEnd)
{
    WriteStackRange(MakeStamp(), allocatorId, pStart, pEnd);
}

void MemoryLogger::LogPushContext(const char* pText)
{
    WriteContextPush(GetCurrentThreadId(), pText);
}

void MemoryLogger::LogPopContext()
{
    WriteContextPop(GetCurrentThreadId());
}

void MemoryLogger::LogLabel(const char* pLabel)
{
    WriteLabel(pLabel);
}

// ---------------------------------------------------------------------------
// Call stacks and modules
// ---------------------------------------------------------------------------

const CallStackTrace* MemoryLogger::CheckModules()
{
    if (!GetOptions().m_CallStacks)
        return nullptr;
    m_CallStack.Capture();
    VIMBLE_ASSERT(m_CallStack.Size() > 0);
    for (U32 i = 0; i < m_CallStack.Size(); ++i)
    {
        if (!IsInKnownModule(m_CallStack[i]))
        {
            Platform::EnumerateModules(&MemoryLogger::AddModule, this);
            break;
        }
    }
    return &m_CallStack;
}

bool MemoryLogger::IsInKnownModule(std::uintptr_t address) const
{
    for (U32 i = 0; i < m_ModuleCount; ++i)
    {
        const Module& module = m_Modules[i];
        if (module.m_Base < address && address < module.m_Base + module.m_Size)
            return true;
    }
    return false;
}

bool MemoryLogger::AddModule(const Platform::ModuleInfo& module, void* pLogger)
{
    MemoryLogger& logger = *static_cast<MemoryLogger*>(pLogger);
    if (logger.m_ModuleCount >= MaxModules)
        return false;
    Module* const first = logger.m_Modules;
    Module* const last = first + logger.m_ModuleCount;
    Module* const position = std::lower_bound(
        first, last, module.m_Base, [](const Module& known, std::uintptr_t base) { return known.m_Base < base; });
    if (position != last && position->m_Base == module.m_Base)
        return true;
    std::move_backward(position, last, last + 1);
    position->m_Base = module.m_Base;
    position->m_Size = module.m_Size;
    CopyModuleName(module.m_pPath, position->m_Name, ModuleNameCapacity);
    ++logger.m_ModuleCount;
    logger.WriteModule(position->m_Base, position->m_Size, position->m_Name);
    return true;
}
} // namespace Vimble
