// Small-block allocator: serves requests up to a maximum size from one
// free-page fixed allocator per size class, with no header per block: the
// size of the blocks of a page is kept in the reserved word of that page, and
// every page carries this allocator's id, so a free needs only the pointer.
// The engine's small heap is one (classes of 8 up to 128 bytes). The class
// allocators and the class table come from a parent allocator. Locks itself
// (each class takes its own lock inside): any thread.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class MemAllocFixedWithFree;
class MemPageInterface;

class MemAllocSmall : public MemInterface
{
public:
    // Classes of granularity, 2 x granularity, ... up to maxSize (rounded up to
    // the granularity). parent null: the default allocator.
    MemAllocSmall(U32 maxSize, U32 granularity, MemPageInterface& pages, MemInterface* parent = nullptr);
    // One class per entry of sizeTable (multiples of the granularity, in any order).
    MemAllocSmall(const U32* sizeTable, U32 tableSize, U32 granularity, MemPageInterface& pages,
                  MemInterface* parent = nullptr);
    // Deletes the classes (and the pages they hold) and unregisters.
    ~MemAllocSmall() override;

    // A block of the smallest class that holds size; size 0 gives null.
    void* Alloc(U32 size) override;
    // Alignments up to the granularity; any other gives null.
    void* AllocAligned(U32 size, U32 alignment) override;
    // Null pointer: a new block; size 0: frees and answers null; a size of the
    // block's own class: the block; otherwise a new block with the bytes
    // copied (a failure keeps the old block and answers null).
    void* Realloc(void* pointer, U32 size) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment) override;
    // Null is ignored. A pointer that is not a block of this allocator, or a
    // block freed already, is reported and left alone.
    void Free(void* pointer) override;

    U32 GetMaxAllocationSize() const override { return m_maxSize; }
    // The block size of the block's class, overhead 0; 0 for a pointer that is
    // not a block of this allocator.
    U32 GetSize(const void* pointer, U32* overhead) const override;
    U32 GetAlignment() const override { return m_Granularity; }
    const char* GetName() const override;
    const char* GetVersion() const override;

    MemInterface& GetAllocator() const { return *m_pParent; }
    U32 GetClassCount() const { return m_nbAllocators; }
    // Block sizes of the classes, ascending.
    U32 GetClassBlockSize(U32 index) const;
    // Pages the class holds.
    U32 GetClassPageCount(U32 index) const;

private:
    // Whether the allocator can build its classes: it is registered and its
    // parent is another allocator.
    bool CanBuildClasses();
    // Takes the size table from the parent; false when it could not.
    bool AllocateSizeTable(U32 count);
    // One class allocator per entry of the size table.
    void CreateClasses();
    // Index of the first class whose blocks hold size (a multiple of the
    // granularity); m_nbAllocators when none.
    U32 FindClass(U32 size) const;
    // Class of a block of this allocator; false for any other pointer.
    bool FindBlockClass(const void* pointer, U32& index) const;
    void* Resize(void* pointer, U32 size, U32 alignment);

    MemInterface* m_pParent;
    U32 m_maxSize = 0;
    U32 m_Granularity;
    MemAllocFixedWithFree** m_fixedAllocators = nullptr;
    MemPageInterface* m_pPages;
    U32 m_nbAllocators = 0;
    U32* m_maxSizePerAllocators = nullptr;
    mutable SpinLock m_Lock;
    // log2 of the granularity; the classes are its every multiple (the form
    // with a maximum), so a size names its class without a search.
    U32 m_GranularityShift;
    bool m_EvenlySpaced = false;
};
} // namespace Vimble
