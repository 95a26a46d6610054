// Memory statistics: a layer of the memory-hook stack that counts, per
// allocator, the bytes and blocks ever allocated and those still live, the
// live bytes of each thread (in a thread-local slot) and the live bytes in
// total. Sizes are those the stack below reports for each block. A framework
// singleton built at start-up; it installs itself when configuration field 74
// is on. Any thread: atomic counters only, no lock.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemoryHook.h"

#include <atomic>

namespace Vimble
{
class MemStat : public MemoryHook
{
public:
    // Takes a thread-local slot; installs itself when field 74 is on.
    MemStat();
    ~MemStat() override;
    MemStat(const MemStat&) = delete;
    MemStat& operator=(const MemStat&) = delete;

    static MemStat* GetInstance();

    void* Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                const char* objectType, U32 line, const char* file) override;
    void* AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent, const char* tag,
                       const char* objectType, U32 line, const char* file) override;
    void* Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                         const char* file) override;
    void Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file) override;
    // Blocks a stack allocator releases by marker stay on the counters: this
    // layer leaves FreeToMarker to the stack below.
    void OnAllocatorDestroy(MemInterface& allocator) override;

    U32 GetLiveBlocks(const MemInterface& allocator) const;
    U32 GetLiveBytes(const MemInterface& allocator) const;
    U64 GetBytesEverAllocated(const MemInterface& allocator) const;
    U32 GetAllocationsEver(const MemInterface& allocator) const;
    // Bytes allocated minus bytes freed by the calling thread (negative when
    // it freed blocks of other threads).
    S64 GetThreadLiveBytes() const;
    // The same for another thread; false when that thread has no record.
    bool GetThreadLiveBytes(U32 threadId, S64& bytes) const;
    U32 GetTotalLiveBytes() const { return m_TotalLiveBytes.load(std::memory_order_relaxed); }

    bool IsEnabled() const { return m_Enabled; }

private:
    struct AllocatorStat
    {
        std::atomic<U64> BytesEverAllocated{0};
        std::atomic<U32> AllocationsEver{0};
        std::atomic<U32> LiveBlocks{0};
        std::atomic<U32> LiveBytes{0};
    };

    // Bytes the stack below reports for the block; 0 for null.
    U32 GetBlockSize(const void* pointer, MemInterface& allocator);
    // Counts a block just obtained, and one about to be given back.
    void CountAllocation(const void* pointer, MemInterface& allocator);
    void CountFree(const void* pointer, MemInterface& allocator);
    void CountFreeOf(U32 size, MemInterface& allocator);
    void CountReallocation(const void* pointer, U32 oldSize, U32 size, const void* result, MemInterface& allocator);
    // The allocator's record; null (after a report) for an unregistered allocator.
    AllocatorStat* FindStat(const MemInterface& allocator);
    const AllocatorStat* FindStat(const MemInterface& allocator) const;
    void AddThreadBytes(S64 delta);

    static MemStat* ms_Instance;

    AllocatorStat m_Stats[VIMBLE_NB_ALLOCATOR_MAX];
    S32 m_TlsSlot;
    std::atomic<U32> m_TotalLiveBytes{0};
    bool m_Enabled = false;
};
} // namespace Vimble
