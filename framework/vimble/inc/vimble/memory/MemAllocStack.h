// Stack allocator: one block of pages taken at construction, handed out by
// moving a top index up and given back by moving it down to a marker, which
// refills the released bytes with 0xFD. Blocks are never freed one by one. The
// engine's per-frame allocator is one and must be back at its start at the end
// of every frame. Locks itself: any thread.
#pragma once

#include "vimble/memory/MemStackInterface.h"
#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class MemPageInterface;

class MemAllocStack : public MemStackInterface
{
public:
    // The byte the whole block holds at first and released bytes are refilled with.
    static constexpr U8 FILL_BYTE = 0xFD;

    // Takes maximumSize bytes rounded up to whole pages. alignment (a power of
    // two) is the granule of every allocation. An allocator whose block cannot
    // be had stays empty: every request answers null.
    MemAllocStack(U32 maximumSize, U32 alignment, MemPageInterface& pages);
    // Gives the block back and unregisters.
    ~MemAllocStack() override;

    // size rounded up to the alignment, above the index; null when the block
    // has no room (the index stays) or size is 0.
    void* Alloc(U32 size) override;
    // The same from the index rounded up to alignment (a power of two).
    void* AllocAligned(U32 size, U32 alignment) override;
    // Always a new block above the old one, never in place: the old block's
    // bytes are copied, up to size or the distance between the two blocks. A
    // pointer below the index that this allocator handed out is required.
    void* Realloc(void* pointer, U32 size) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment) override;
    // Does nothing: memory goes back with FreeToMarker. A pointer outside the
    // block is reported.
    void Free(void* pointer) override;

    // Bytes left above the index.
    U32 GetMaxAllocationSize() const override;
    // 0, overhead 0: blocks have no size of their own.
    U32 GetSize(const void* pointer, U32* overhead) const override;
    U32 GetAlignment() const override { return m_Alignment; }
    const char* GetName() const override;

    // The index, to be given back to FreeToMarker later.
    void* GetMarker() override;
    // Releases everything above marker (a marker of this allocator at or below
    // the index) and refills it with FILL_BYTE. A marker outside the block or
    // above the index is reported and changes nothing.
    void FreeToMarker(void* marker) override;
    U32 GetUsedBytes() const override;
    void* GetIndex() const override;

    U8* GetMemoryBlock() const { return m_pMemoryBlock; }
    U8* GetMemoryBlockEnd() const { return m_pTop; }
    // The highest index reached since construction.
    U8* GetHighWaterMark() const;
    U32 GetBlockSize() const { return m_BlockSize; }

private:
    // The block from the index rounded up to alignment, size rounded up to the
    // allocator's alignment; null when it does not fit. Under the lock.
    void* Allocate(U32 size, U32 alignment);
    void* Resize(void* pointer, U32 size, U32 alignment);

    MemPageInterface* m_pPages;
    U8* m_pHighWaterMark = nullptr;
    U32 m_BlockSize = 0;
    U32 m_Alignment;
    mutable SpinLock m_Lock;
};
} // namespace Vimble
