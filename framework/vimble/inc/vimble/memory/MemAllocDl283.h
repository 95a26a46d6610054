// The general-purpose heap: dlmalloc's chunk heap (DlMallocState) taking its
// segments and large blocks from the page hooks, which mark them with the
// heap's id, so that a free finds the heap from the pointer alone. The default
// allocator is one; the engine builds more. Any thread may call: one
// recursive spin lock per heap covers every operation.
#pragma once

#include "vimble/memory/DlMallocState.h"
#include "vimble/memory/MemAllocFixed.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemPageInterface.h"
#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class MemPageMarker;

class MemAllocDl283 : public MemInterface, private DlSegmentSource
{
public:
    // Pages from the system page layer (MemSysPage), which must be up.
    MemAllocDl283();
    explicit MemAllocDl283(MemPageInterface& pageInterface);
    // Gives every page back and unregisters, then its record allocator goes;
    // blocks still held are lost.
    ~MemAllocDl283() override;

    // Size 0 gives a block of the smallest size.
    void* Alloc(U32 size) override;
    void* AllocAligned(U32 size, U32 alignment) override;
    // Null pointer: a new block; size 0: frees and answers null; a failed
    // resize keeps the block and answers null.
    void* Realloc(void* pointer, U32 size) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment) override;
    // A pointer this heap never gave, or a block not in use, is reported and
    // changes nothing.
    void Free(void* pointer) override;

    U32 GetMaxAllocationSize() const override;
    // The chunk size of a block in use, with overhead 4 (8 for a block with
    // a mapping of its own); 0 for a pointer whose chunk is not in use.
    U32 GetSize(const void* pointer, U32* overhead) const override;
    U32 GetAlignment() const override;
    const char* GetName() const override;
    const char* GetVersion() const override;
    U32 GetOverheadMin() const override;
    U32 GetOverheadMax() const override;
    // Gives every wholly free segment but the first back to the page layer.
    void Trim() override;

    // Gives back every segment after the first whose single chunk is free.
    virtual void ReleaseUnusedSegments();
    // On: segments go back as soon as they are wholly free (the default);
    // off: only Trim gives them back.
    virtual void SetReleaseOnFree(bool on);

    DlMallocInfo GetInfo() const;
    // Walks every segment and bin; reports the first broken rule.
    bool CheckIntegrity() const;
    DlMallocParams GetParams() const;

private:
    // The segment source of the chunk heap: runs of pages marked with the
    // heap's id, through the top page hook.
    void* Map(U32 size, bool topDown) override;
    bool Unmap(void* base, U32 size) override;
    bool Owns(const void* address) const override;

    MemPageInterface& m_PageInterface;
    const MemPageMarker* m_pPageMarker;
    mutable SpinLock m_Lock;
    // Segment records; a registered allocator of its own.
    MemAllocFixed m_SegmentRecords;
    DlMallocState m_State;
};
} // namespace Vimble
