// Fixed-size allocator that works one page at a time and gives a page back as
// soon as all its blocks are free (beyond a minimum of pages kept). Each page
// carries its header at its end, with the reserved bytes its owner asked for
// just below; the page of a block is found by masking the pointer. The
// small-block allocator builds its size classes from it. Locks itself (unless
// an owner serialises it): any thread.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/container/DListNode.h"
#include "vimble/memory/MemAllocFixedBase.h"

namespace Vimble
{
class MemAllocFixedWithFree : public MemAllocFixedBase
{
public:
    // Registers with the page hooks; blocks must be smaller than a page.
    MemAllocFixedWithFree(U32 blockSize, U32 alignment, MemPageInterface& pages, U32 reservedBytes);
    // Takes, marks and counts its pages in pageOwner's name and does not
    // register: the size classes of the small-block allocator, whose blocks a
    // free finds through their owner. The owner serialises every call: such an
    // allocator takes no lock of its own.
    MemAllocFixedWithFree(U32 blockSize, U32 alignment, MemPageInterface& pages, U32 reservedBytes,
                          MemInterface& pageOwner);
    // Gives every page back (blocks still live go with them).
    ~MemAllocFixedWithFree() override;

    // One block for any size up to the block size; size 0 gives null.
    void* Alloc(U32 size) override;
    // Null is ignored. A pointer that is not a block this allocator handed out,
    // or a block freed already, is reported and left alone.
    void Free(void* pointer) override;

    const char* GetName() const override;

    // Pages kept even when all their blocks are free (0 by default).
    virtual void SetMinPagesKept(U32 count);

    // The largest block a page holds beside its header and reservedBytes, for
    // blocks of the given alignment.
    static U32 GetLargestBlockSize(U32 alignment, U32 reservedBytes);

    U32 GetBlocksPerPage() const { return m_BlocksPerPage; }
    // Offset of the page header within a page.
    U32 GetHeaderOffset() const { return m_HeaderOffset; }
    U32 GetPageCount() const;
    // The reserved bytes of the page that holds block.
    U8* GetReservedBytes(const void* block) const;

private:
    // At the end of each page: the links of the page list it is on, the count
    // of its free blocks and the offset of its first free block.
    struct PageHeader : DListNode<1>
    {
        U32 m_FreeCount = 0;
        U32 m_FreeHead = 0;
    };
    using PageList = DList<PageHeader, 0>;

    // The allocator's lock, unless its page owner serialises the calls.
    class OwnLock
    {
    public:
        explicit OwnLock(const MemAllocFixedWithFree& allocator);
        ~OwnLock();
        OwnLock(const OwnLock&) = delete;
        OwnLock& operator=(const OwnLock&) = delete;

    private:
        SpinLock* m_pLock;
    };

    // Bytes of the page header, with the alignment of the blocks below it.
    static U32 GetHeaderSize(U32 alignment);
    void SetUpPages(U32 reservedBytes);
    U8* GetPage(const void* block) const;
    PageHeader* GetPageHeader(const void* block) const;
    bool TakePage();
    // Takes the page off list and gives it back to the page layer.
    void ReleasePage(PageHeader* header, PageList& list);
    // Offset of the block within its page when it is a block this allocator
    // cut; false otherwise.
    bool FindCutBlock(const void* pointer, U32& offset) const;
    bool IsOnFreeList(const PageHeader* header, U32 offset) const;

    U32 m_BlocksPerPage = 0;
    Address m_PageMask = 0;
    U32 m_ReservedBytes = 0;
    U32 m_HeaderOffset = 0;
    U32 m_MinPagesKept = 0;
    U32 m_PageCount = 0;
    PageList m_FreePages;
    PageList m_FullPages;
    // Unused rest of the newest page.
    U8* m_FreeArea = nullptr;
    MemInterface* m_pPageOwner;
};
} // namespace Vimble
