#include "vimble/memory/MemStat.h"

#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemHook.h"
#include "vimble/thread/Tls.h"

namespace Vimble
{
MemStat* MemStat::ms_Instance = nullptr;

MemStat::MemStat()
    : m_TlsSlot(Tls::GetInstance()->AllocSlot())
{
    VIMBLE_ASSERT_MSG(m_TlsSlot != Tls::VOID_INDEX, "No thread-local slot is left for the memory statistics");
    ms_Instance = this;
    if (GetConfig()->m_MemStat == VIMBLE_CFG_ON)
    {
        MemHook::GetInstance()->Register(*this);
        m_Enabled = true;
    }
}

MemStat::~MemStat()
{
    if (m_Enabled)
        MemHook::GetInstance()->Unregister(*this);
    m_Enabled = false;
    if (m_TlsSlot != Tls::VOID_INDEX)
        Tls::GetInstance()->FreeSlot(static_cast<U32>(m_TlsSlot));
    ms_Instance = SingletonShutDownMark<MemStat>();
}

MemStat* MemStat::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemStat, ms_Instance);
    return ms_Instance;
}

void* MemStat::Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                     const char* objectType, U32 line, const char* file)
{
    void* const pointer = MemoryHook::Alloc(kind, size, allocator, parent, tag, objectType, line, file);
    CountAllocation(pointer, allocator);
    return pointer;
}

void* MemStat::AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                            const char* tag, const char* objectType, U32 line, const char* file)
{
    void* const pointer =
        MemoryHook::AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file);
    CountAllocation(pointer, allocator);
    return pointer;
}

void* MemStat::Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file)
{
    const U32 oldSize = GetBlockSize(pointer, allocator);
    void* const result = MemoryHook::Realloc(pointer, size, allocator, line, file);
    CountReallocation(pointer, oldSize, size, result, allocator);
    return result;
}

void* MemStat::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                              const char* file)
{
    const U32 oldSize = GetBlockSize(pointer, allocator);
    void* const result = MemoryHook::ReallocAligned(pointer, size, alignment, allocator, line, file);
    CountReallocation(pointer, oldSize, size, result, allocator);
    return result;
}

void MemStat::CountReallocation(const void* pointer, U32 oldSize, U32 size, const void* result, MemInterface& allocator)
{
    // A failed resize keeps the old block; a resize to 0 frees it.
    if (pointer && (result || size == 0))
        CountFreeOf(oldSize, allocator);
    CountAllocation(result, allocator);
}

void MemStat::Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file)
{
    if (pointer)
        CountFree(pointer, allocator);
    MemoryHook::Free(kind, pointer, allocator, line, file);
}

void MemStat::OnAllocatorDestroy(MemInterface& allocator)
{
    if (AllocatorStat* const stat = FindStat(allocator))
    {
        const U32 liveBytes = stat->LiveBytes.exchange(0, std::memory_order_relaxed);
        m_TotalLiveBytes.fetch_sub(liveBytes, std::memory_order_relaxed);
        AddThreadBytes(-static_cast<S64>(liveBytes));
        stat->BytesEverAllocated.store(0, std::memory_order_relaxed);
        stat->AllocationsEver.store(0, std::memory_order_relaxed);
        stat->LiveBlocks.store(0, std::memory_order_relaxed);
    }
    MemoryHook::OnAllocatorDestroy(allocator);
}

void MemStat::CountAllocation(const void* pointer, MemInterface& allocator)
{
    AllocatorStat* const stat = pointer ? FindStat(allocator) : nullptr;
    if (!stat)
        return;
    const U32 size = GetBlockSize(pointer, allocator);
    stat->BytesEverAllocated.fetch_add(size, std::memory_order_relaxed);
    stat->AllocationsEver.fetch_add(1, std::memory_order_relaxed);
    stat->LiveBlocks.fetch_add(1, std::memory_order_relaxed);
    stat->LiveBytes.fetch_add(size, std::memory_order_relaxed);
    m_TotalLiveBytes.fetch_add(size, std::memory_order_relaxed);
    AddThreadBytes(size);
}

void MemStat::CountFree(const void* pointer, MemInterface& allocator)
{
    CountFreeOf(GetBlockSize(pointer, allocator), allocator);
}

void MemStat::CountFreeOf(U32 size, MemInterface& allocator)
{
    AllocatorStat* const stat = FindStat(allocator);
    if (!stat)
        return;
    stat->LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    stat->LiveBytes.fetch_sub(size, std::memory_order_relaxed);
    m_TotalLiveBytes.fetch_sub(size, std::memory_order_relaxed);
    AddThreadBytes(-static_cast<S64>(size));
}

U32 MemStat::GetBlockSize(const void* pointer, MemInterface& allocator)
{
    MemoryHook* const next = GetNextHook();
    return pointer && next ? next->GetSize(pointer, allocator, nullptr) : 0;
}

MemStat::AllocatorStat* MemStat::FindStat(const MemInterface& allocator)
{
    const U32 Id = allocator.GetId();
    return VIMBLE_VERIFY(Id < VIMBLE_NB_ALLOCATOR_MAX) ? &m_Stats[Id] : nullptr;
}

const MemStat::AllocatorStat* MemStat::FindStat(const MemInterface& allocator) const
{
    const U32 Id = allocator.GetId();
    return VIMBLE_VERIFY(Id < VIMBLE_NB_ALLOCATOR_MAX) ? &m_Stats[Id] : nullptr;
}

void MemStat::AddThreadBytes(S64 delta)
{
    if (m_TlsSlot != Tls::VOID_INDEX)
        Tls::GetInstance()->AddValue(static_cast<U32>(m_TlsSlot), static_cast<std::intptr_t>(delta));
}

U32 MemStat::GetLiveBlocks(const MemInterface& allocator) const
{
    const AllocatorStat* const stat = FindStat(allocator);
    return stat ? stat->LiveBlocks.load(std::memory_order_relaxed) : 0;
}

U32 MemStat::GetLiveBytes(const MemInterface& allocator) const
{
    const AllocatorStat* const stat = FindStat(allocator);
    return stat ? stat->LiveBytes.load(std::memory_order_relaxed) : 0;
}

U64 MemStat::GetBytesEverAllocated(const MemInterface& allocator) const
{
    const AllocatorStat* const stat = FindStat(allocator);
    return stat ? stat->BytesEverAllocated.load(std::memory_order_relaxed) : 0;
}

U32 MemStat::GetAllocationsEver(const MemInterface& allocator) const
{
    const AllocatorStat* const stat = FindStat(allocator);
    return stat ? stat->AllocationsEver.load(std::memory_order_relaxed) : 0;
}

S64 MemStat::GetThreadLiveBytes() const
{
    if (m_TlsSlot == Tls::VOID_INDEX)
        return 0;
    return static_cast<std::intptr_t>(Tls::GetInstance()->GetValue(static_cast<U32>(m_TlsSlot)));
}

bool MemStat::GetThreadLiveBytes(U32 threadId, S64& bytes) const
{
    TlsValue value = 0;
    if (m_TlsSlot == Tls::VOID_INDEX ||
        !Tls::GetInstance()->GetValueOfThread(static_cast<U32>(m_TlsSlot), threadId, value))
        return false;
    bytes = static_cast<std::intptr_t>(value);
    return true;
}
} // namespace Vimble
