#include "vimble/memory/MemTracker.h"

#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemStackInterface.h"

namespace Vimble
{
MemTracker* MemTracker::ms_Instance = nullptr;

MemTracker::MemTracker()
    : m_pLogger(MemoryLogger::GetInstance())
{
    for (std::atomic<bool>& enabled : m_AllocatorEnabled)
        enabled.store(true, std::memory_order_relaxed);
    ms_Instance = this;
    if (GetConfig()->m_MemTracking == VIMBLE_CFG_ON && IsSingletonLive(m_pLogger))
    {
        MemHook::GetInstance()->Register(*this);
        m_Installed = true;
    }
}

MemTracker::~MemTracker()
{
    if (m_Installed)
        MemHook::GetInstance()->Unregister(*this);
    m_Installed = false;
    ms_Instance = SingletonShutDownMark<MemTracker>();
}

MemTracker* MemTracker::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemTracker, ms_Instance);
    return ms_Instance;
}

void MemTracker::SetAllocatorTracking(const MemInterface& allocator, bool on)
{
    const U32 Id = allocator.GetId();
    if (VIMBLE_VERIFY(Id < VIMBLE_NB_ALLOCATOR_MAX))
        m_AllocatorEnabled[Id].store(on, std::memory_order_relaxed);
}

bool MemTracker::IsTracked(const MemInterface& allocator) const
{
    const U32 Id = allocator.GetId();
    return VIMBLE_VERIFY(Id < VIMBLE_NB_ALLOCATOR_MAX) && m_Enabled.load(std::memory_order_relaxed) &&
           m_AllocatorEnabled[Id].load(std::memory_order_relaxed);
}

void* MemTracker::Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                        const char* objectType, U32 line, const char* file)
{
    void* const pointer = MemoryHook::Alloc(kind, size, allocator, parent, tag, objectType, line, file);
    LogAllocation(kind, pointer, size, allocator, parent, tag, objectType, line, file);
    return pointer;
}

void* MemTracker::AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                               const char* tag, const char* objectType, U32 line, const char* file)
{
    void* const pointer =
        MemoryHook::AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file);
    LogAllocation(kind, pointer, size, allocator, parent, tag, objectType, line, file);
    return pointer;
}

void* MemTracker::Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file)
{
    void* const result = MemoryHook::Realloc(pointer, size, allocator, line, file);
    LogReallocation(result, pointer, size, allocator, line, file);
    return result;
}

void* MemTracker::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                                 const char* file)
{
    void* const result = MemoryHook::ReallocAligned(pointer, size, alignment, allocator, line, file);
    LogReallocation(result, pointer, size, allocator, line, file);
    return result;
}

void MemTracker::Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file)
{
    if (!pointer)
        return;
    if (IsTracked(allocator))
    {
        MemoryHook* const next = GetNextHook();
        const U32 neverWritten = next ? next->GetUnusedBytes(pointer) : 0;
        m_pLogger->LogFree(kind, pointer, neverWritten, line, file);
    }
    MemoryHook::Free(kind, pointer, allocator, line, file);
}

void* MemTracker::GetMarker(MemStackInterface& allocator, U32 line, const char* file)
{
    void* const marker = MemoryHook::GetMarker(allocator, line, file);
    if (IsTracked(allocator))
        m_pLogger->LogMarker(marker, allocator.GetId(), line, file);
    return marker;
}

void MemTracker::FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file)
{
    if (IsTracked(allocator))
        m_pLogger->LogFreeToMarker(marker, marker, allocator.GetIndex(), allocator.GetId(), line, file,
                                   allocator.GetTrackingFlag());
    MemoryHook::FreeToMarker(marker, allocator, line, file);
}

void MemTracker::PushContext(const char* text)
{
    m_pLogger->LogPushContext(text);
    MemoryHook::PushContext(text);
}

void MemTracker::PopContext()
{
    m_pLogger->LogPopContext();
    MemoryHook::PopContext();
}

void MemTracker::SetLabel(const char* text)
{
    if (IsTracking())
        m_pLogger->LogLabel(text);
    MemoryHook::SetLabel(text);
}

GenericMemoryLogger::BlockInfo MemTracker::DescribeBlock(const void* pointer, U32 size, MemInterface& allocator,
                                                         U32 line, const char* file)
{
    GenericMemoryLogger::BlockInfo block;
    block.m_pPointer = pointer;
    block.m_Size = size;
    block.m_AllocatorId = allocator.GetId();
    block.m_Line = line;
    block.m_pFile = file;
    block.m_TrackingFlag = allocator.GetTrackingFlag();
    if (MemoryHook* const next = pointer ? GetNextHook() : nullptr)
    {
        U32 overhead = 0;
        const U32 blockSize = next->GetSize(pointer, allocator, &overhead);
        block.m_Overhead = static_cast<U16>(overhead);
        // 0 when the stack below does not know the block's size.
        block.m_Spare = blockSize != 0 ? static_cast<U16>(blockSize - size - overhead) : 0;
        block.m_SequenceNumber = next->GetSequenceNumber(pointer);
    }
    return block;
}

void MemTracker::LogAllocation(U32 kind, const void* pointer, U32 size, MemInterface& allocator, const void* parent,
                               const char* tag, const char* objectType, U32 line, const char* file)
{
    if (!IsTracked(allocator))
        return;
    GenericMemoryLogger::BlockInfo block = DescribeBlock(pointer, size, allocator, line, file);
    block.m_pOwner = parent;
    block.m_pTag = tag;
    block.m_pType = objectType;
    m_pLogger->LogAlloc(kind, block);
}

void MemTracker::LogReallocation(const void* pointer, const void* oldPointer, U32 size, MemInterface& allocator,
                                 U32 line, const char* file)
{
    if (IsTracked(allocator))
        m_pLogger->LogRealloc(DescribeBlock(pointer, size, allocator, line, file), oldPointer);
}
} // namespace Vimble
