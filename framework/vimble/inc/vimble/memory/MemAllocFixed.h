// Fixed-size allocator: hands out blocks of one size, cut from the front of
// chunks of pages taken through the page hooks, and reuses freed blocks last
// freed first. It never gives pages back before it is destroyed. Record pools
// of the general heap and other owners of many equal records use it. Locks
// itself: any thread.
#pragma once

#include "vimble/memory/MemAllocFixedBase.h"

namespace Vimble
{
class MemAllocFixed : public MemAllocFixedBase
{
public:
    // Registers with the page hooks; pages are taken on the first request.
    MemAllocFixed(U32 blockSize, U32 alignment, MemPageInterface& pages);
    MemAllocFixed(U32 blockSize, U32 alignment, U32 pageIncrement, MemPageInterface& pages);
    // Gives every chunk back and unregisters.
    ~MemAllocFixed() override;

    // One block for any size up to the block size; size 0 gives null. When the
    // page layer refuses a chunk, the chunks shrink for good to the pages of
    // one block and the request is made once more.
    void* Alloc(U32 size) override;
    // Null is ignored. A pointer that is not a block this allocator handed out,
    // or a block freed already, is reported and left alone.
    void Free(void* pointer) override;

    const char* GetName() const override;
    const char* GetVersion() const override;

private:
    void Register();
    bool TakeChunk();
    // pointer is the start of a block that was cut from one of the chunks.
    bool IsCutBlock(const void* pointer) const;
    // The block's first word decodes to a plausible link: it may be free.
    bool ReadsAsFree(const void* block) const;
    bool IsOnFreeList(const void* block) const;

    // Unused rest of the newest chunk.
    U8* m_FreeArea = nullptr;
    U32 m_FreeAreaBytes = 0;
    // Last freed block; each free block holds the next one (see WriteLink).
    void* m_pFreeList = nullptr;
};
} // namespace Vimble
