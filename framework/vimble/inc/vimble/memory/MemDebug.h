// The memory debugger: a layer of the memory-hook stack that wraps every block
// in a guarded header (MemDebugHeader) and a back flag, fills new data and
// wipes freed data, and so detects overruns, double frees, frees through the
// wrong allocator or kind and writes into freed blocks. It lists leaks, can hold
// freed blocks in a queue, can make allocations fail by a pattern and answers
// the "MemDebug" console command. A framework singleton built at start-up; it
// installs itself when configuration field 67 is on. Any thread: its spin lock
// guards the live lists, the queue, the failure patterns and the leak threshold.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/memory/MemDebugHeader.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemoryHook.h"
#include "vimble/thread/ScopedLock.h"
#include "vimble/thread/SpinLock.h"

#include <atomic>

namespace Vimble
{
class MemDebug : public MemoryHook
{
public:
    // Answers of Verify.
    enum VerifyCode : S32
    {
        VERIFY_OK = 0,
        VERIFY_NULL_POINTER = -1,
        VERIFY_UNALIGNED_POINTER = -2,
        VERIFY_CORRUPTED_HEADER = -3,
        VERIFY_OVERFLOW = -4,
        VERIFY_WRONG_ALLOCATOR = -5,
        VERIFY_FREED_BLOCK = -6,
        VERIFY_WRITE_AFTER_FREE = -7,
    };

    // Verify's allocator id that accepts a block of any allocator.
    static constexpr U8 ANY_ALLOCATOR = 0xFF;

    using AllocCallback = void (*)(void* data, U32 size);
    using FreeCallback = void (*)(void* data, U32 size);
    using LeakCallback = void (*)(void* data, const MemDebugHeader& header);

    // Where the debugger stops (in a debugger only): an allocation or
    // reallocation matching every non-zero field, a free of ExactSequence.
    struct BreakPoints
    {
        U32 ExactSequence = 0;
        U32 LowSequence = 0;
        U32 HighSequence = 0;
        U32 Size = 0;
        const char* pFile = nullptr;
        U32 Line = 0;
    };

    // Reads configuration fields 67 to 70; installs itself on the memory-hook
    // stack when field 67 is on.
    MemDebug();
    // Reports the leaks of every allocator on channel 8, releases the queued
    // blocks and leaves the stack.
    ~MemDebug() override;
    MemDebug(const MemDebug&) = delete;
    MemDebug& operator=(const MemDebug&) = delete;

    static MemDebug* GetInstance();

    void* Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                const char* objectType, U32 line, const char* file) override;
    void* AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent, const char* tag,
                       const char* objectType, U32 line, const char* file) override;
    // Never resizes in place: a new block, the bytes copied, the old block freed.
    void* Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                         const char* file) override;
    // A block that fails verification is reported and stays allocated.
    void Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file) override;
    void FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file) override;
    U32 GetSize(const void* pointer, MemInterface& allocator, U32* overhead) override;
    U32 GetOverhead(U32 alignment) override;
    void OnAllocatorDestroy(MemInterface& allocator) override;
    // Bytes at the end of the data never written since the allocation.
    U32 GetUnusedBytes(const void* pointer) override;
    U32 GetSequenceNumber(const void* pointer) override;

    // Checks the block of a data pointer; allocatorId is the id it should
    // belong to, or ANY_ALLOCATOR. With report set, a failure is printed on
    // channel and raised as an assertion.
    S32 Verify(const void* pointer, U8 allocatorId, bool report, U32 channel);
    // The first failure among the allocator's live blocks; 0 when all are good.
    S32 VerifyAllocator(U8 allocatorId, bool report, U32 channel);
    // Allocators with a failing block plus damaged queued blocks.
    U32 VerifyAll(bool report, U32 channel);
    // Queued blocks whose guards or wipe were damaged.
    U32 VerifyFreeQueue(bool report, U32 channel);
    // Silent check of an address: VERIFY_NULL_POINTER when the page marker knows
    // no owner for it, VERIFY_CORRUPTED_HEADER when it is not the data of a block
    // this layer holds; otherwise Verify's answer. Reads only blocks it holds.
    S32 VerifyAddress(const void* pointer);

    // Leaks are the live blocks numbered at or above the leak threshold,
    // oldest first; their lines go to channel 8 whatever channel is given.
    U32 ReportLeaks(U8 allocatorId, bool report, U32 channel);
    U32 ReportAllLeaks(bool report, U32 channel);
    void SetLeakThreshold(U32 sequenceNumber);
    // Sets the threshold to the current sequence counter and answers the old one.
    U32 ResetLeakThreshold();

    // Bytes of freed blocks held back before they go to their allocator;
    // releases the oldest down to the new size.
    void SetFreeQueueSize(U32 bytes);
    // For the allocator: let letThrough more allocations through, then fail
    // the next failCount.
    void SetAllocFailure(const MemInterface& allocator, U32 letThrough, U32 failCount);

    void SetAllocCallback(AllocCallback callback) { m_pAllocCallback = callback; }
    void SetFreeCallback(FreeCallback callback) { m_pFreeCallback = callback; }
    void SetLeakCallback(LeakCallback callback) { m_pLeakCallback = callback; }

    void SetBreakPoints(const BreakPoints& breakPoints) { m_BreakPoints = breakPoints; }
    void SetBreakAddress(const void* address) { m_pBreakAddress = address; }

    // True when a word of a live block of the allocator points into a queued
    // freed block: into its first sizeLimit bytes, its whole data for -1,
    // nothing for 0.
    bool FindRoguePointers(U8 allocatorId, bool report, S32 sizeLimit);

    // The "MemDebug" console command: arguments[0] names a sub-command; without
    // a valid one the status and the list of sub-commands are printed.
    // Answers -1.
    S32 Command(U32 channel, S32 argumentCount, const char* const* arguments);

    // Whether the layer is on the memory-hook stack.
    bool IsEnabled() const { return m_Enabled; }
    U32 GetSequenceCounter() const;
    U32 GetLeakThreshold() const;
    U32 GetFreeQueueBytes() const;
    // Bytes from the start of a block of that alignment to its data.
    static U32 GetHeaderOffset(U32 alignment);

private:
    using BlockList = DList<MemDebugHeader, 0>;
    using Guard = ScopedLock<SpinLock>;

    struct AllocatorRecord
    {
        BlockList LiveBlocks;
        std::atomic<MemInterface*> pAllocator{nullptr};
        U32 LetThrough = 0;
        U32 FailCount = 0;
    };

    // Which sequence number a new block takes.
    enum class Numbering
    {
        Next,
        Keep,
    };

    // A guarded block for the caller, or null; the counter advances only for
    // a block that was obtained with Numbering::Next.
    void* AllocateBlock(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent, const char* tag,
                        const char* objectType, U32 line, const char* file, Numbering numbering, U32 keptNumber);
    // Counts down the allocator's failure pattern; true when this allocation must fail.
    bool TakeForcedFailure(U8 allocatorId);
    void* AllocateAndTrack(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                           const char* tag, const char* objectType, U32 line, const char* file);
    void* Reallocate(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line, const char* file);
    // The debugger's free once the block passed verification; useQueue lets it
    // go to the free queue.
    void FreeBlock(U32 kind, MemDebugHeader& header, MemInterface& allocator, U32 line, const char* file,
                   bool useQueue);
    // Puts a wiped block at the head of the free queue when the queue takes
    // it, then releases the oldest blocks beyond the queue's size.
    bool Enqueue(MemDebugHeader& header);
    // Unlinks queued blocks, oldest first, until the queue holds at most
    // maxBytes; they are then released outside the lock.
    void TrimFreeQueue(U32 maxBytes);
    // Checks one block taken off the queue and gives it to the layer below.
    void ReleaseQueuedBlock(MemDebugHeader& header);
    void ReleaseQueuedBlocks(BlockList& blocks);
    // True when every wiped word of a freed block still holds the wipe value.
    bool CheckWipe(const MemDebugHeader& header, bool report, U32 channel);

    // Whether the header's checksum holds; reports a front flag out of place.
    bool VerifyIntegrity(const MemDebugHeader& header);
    // The live or queued block whose data starts at the address; with
    // lowBitsOnly, whose data address has those low 32 bits. Under the lock.
    MemDebugHeader* FindBlock(std::uintptr_t address, bool lowBitsOnly);
    bool IsKnownAllocatorId(U32 id) const;

    bool HasAllocBreakPoints() const;
    // Stops when every break point that is set matches.
    void CheckAllocBreakPoints(U32 size, U32 sequenceNumber, U32 line, const char* file) const;
    void CheckBreakAddress(const void* pointer) const;

    // Console sub-commands.
    void PrintStatus(U32 channel) const;
    void PrintAllocatorList(U32 channel) const;
    void PrintBlockReport(const MemDebugHeader& header, U32 channel) const;

    static MemDebug* ms_Instance;

    AllocatorRecord m_AllocatorTbl[VIMBLE_NB_ALLOCATOR_MAX];
    mutable SpinLock m_Lock;
    U32 m_SequenceNumber = 0;
    U32 m_LeakThreshold = 0;
    U32 m_FreeQueueMaxSize = 0;
    U32 m_FreeQueueLargestBlock = 0xFFFFFFFF;
    U32 m_FreeQueueBytes = 0;
    // Newest first.
    BlockList m_FreeQueue;
    AllocCallback m_pAllocCallback = nullptr;
    FreeCallback m_pFreeCallback = nullptr;
    LeakCallback m_pLeakCallback = nullptr;
    BreakPoints m_BreakPoints;
    const void* m_pBreakAddress = nullptr;
    bool m_NewNumberOnRealloc = true;
    bool m_Enabled = false;
};
} // namespace Vimble
