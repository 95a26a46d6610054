// A page allocator over an address range its owner provides: reserves, commits,
// decommits and releases pages of the range, placing reservations in the
// smallest free run that fits (or, on request, at the top). The system page
// layer runs one over its arena. No lock of its own: the owner serialises the
// calls (the page marker's lock covers calls made through the page hooks).
//
// Bookkeeping: a 2-bit state per page (16 pages per 32-bit word) and two trees
// of the free runs, one by address and one by length. The tree nodes take no
// memory from any allocator: they live in the first page of the free run they
// describe, or, for address space that must not be touched while free, in a
// side area the owner provides.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/memory/MemPageInterface.h"

#include <cstddef>
#include <functional>
#include <map>

namespace Vimble
{
class MemPageReserve : public MemPageInterface
{
public:
    MemPageReserve();
    // Forgets the range (see Shutdown).
    ~MemPageReserve() override;

    // Manages a readable and writable range: the state map goes at the base
    // (rounded up to 4 bytes), the pages follow from the next page boundary, and
    // whole pages are given up until the map fits in front of the first one.
    // pageSize is a power of two and a multiple of 4096.
    bool Init(void* pBaseAddress, U64 maximumTotalSize, U32 pageSize);

    // Manages address space whose free pages must not be touched. The pages
    // start at pBaseAddress; the state map and the tree nodes live in
    // pBookkeeping (GetBookkeepingSize bytes, writable); every reservation is a
    // whole number of runPages pages (a power of two), so runs stay aligned to it.
    bool InitAddressSpace(void* pBaseAddress, U64 totalSize, U32 pageSize, U32 runPages, void* pBookkeeping);
    static U64 GetBookkeepingSize(U64 totalSize, U32 pageSize, U32 runPages);

    // Empties the trees (their nodes are read once more, so the range must still
    // be mapped) and forgets the range. Answers the state map's address.
    void* Shutdown();

    // Reserves ceil(size / page size) pages (a null address adds PAGE_RESERVE):
    // at address when given and free there, else in the smallest free run that
    // fits, or at the top with PAGE_TOP_DOWN; then commits them with PAGE_COMMIT.
    // PAGE_COMMIT alone commits reserved pages at address. Null when refused.
    void* AllocPage(void* address, U32 size, U32 flags) override;
    // PAGE_DECOMMIT makes pages reserved again; anything else releases them into
    // the free runs. Pages that are not in use are reported and left alone.
    void FreePage(void* address, U32 size, U32 flags) override;
    // Reserved and committed pages answer no size and no allocation base (the
    // page marker knows the runs); a free page answers the free span from it.
    bool Query(const void* address, PageInfo& info) const override;
    // True for PAGE_TOP_DOWN alone.
    bool SupportsFlags(U32 flags) const override;
    // Page size times the pages of a reservation unit.
    U32 GetRegionSize() const override;
    U32 GetPageSize() const override;

    // First usable page; null before Init.
    U8* GetBaseAddress() const { return m_pBaseAddress; }
    U32 GetTotalSizeInPage() const { return m_TotalSizeInPage; }
    U8* GetPageAddress(U32 pageNo) const;
    // Number of the page that holds address; false outside the range.
    bool GetPageNo(const void* address, U32& pageNo) const;
    U32 GetPageState(U32 pageNo) const;
    // Pages from pageNo on, at most limit, in the state of pageNo.
    U32 CountPagesInState(U32 pageNo, U32 limit) const;
    // True when every one of count pages from pageNo is reserved or committed.
    bool AreInUse(U32 pageNo, U32 count) const;
    U32 GetFreeRunCount() const { return static_cast<U32>(m_FreePageAddressTree.size()); }

private:
    // Room of one tree node, and of the two nodes of one free run.
    static constexpr U32 RUN_NODE_BYTES = 64;
    static constexpr U32 RUN_NODES_BYTES = 2 * RUN_NODE_BYTES;

    // Where the next tree node goes: set just before a free run is inserted,
    // consumed by that insertion.
    struct NodeSlot
    {
        U8* m_pSpace = nullptr;
    };

    // Hands each tree the node room of the run being inserted; the room is part
    // of the run, so nothing is ever given back.
    template <class T> class NodeAllocator
    {
    public:
        using value_type = T;

        explicit NodeAllocator(NodeSlot& slot)
            : m_pSlot(&slot)
        {
        }
        template <class U>
        NodeAllocator(const NodeAllocator<U>& other)
            : m_pSlot(other.m_pSlot)
        {
        }

        T* allocate(std::size_t count);
        void deallocate(T*, std::size_t) {}

        friend bool operator==(const NodeAllocator& left, const NodeAllocator& right)
        {
            return left.m_pSlot == right.m_pSlot;
        }

    private:
        template <class U> friend class NodeAllocator;
        NodeSlot* m_pSlot;
    };

    using AddressTree = std::map<U8*, U32, std::less<U8*>, NodeAllocator<std::pair<U8* const, U32>>>;
    using SizeTree = std::multimap<U32, U8*, std::less<U32>, NodeAllocator<std::pair<const U32, U8*>>>;

    static U32 GetStateMapBytes(U32 pageCount);
    bool SetUp(U8* pBaseAddress, U32 pageCount, U32 pageSize, U32 runPages, U32* pStateMap, U8* pRunNodes);
    U32 GetPageCount(U32 size) const;
    void SetPageStates(U32 pageNo, U32 count, U32 state);

    U8* Reserve(void* address, U32 count, bool topDown);
    bool Commit(void* address, U32 count);
    bool FindBestFit(U32 count, U32& pageNo) const;
    bool FindTopDown(U32 count, U32& pageNo) const;

    // Joins the run with free neighbours and inserts it into both trees.
    void AddFreeRun(U32 pageNo, U32 count);
    // Takes pages out of the free runs, splitting the runs that hold them.
    void RemoveFreePages(U32 pageNo, U32 count);
    void InsertRun(U32 pageNo, U32 count);
    void EraseRun(AddressTree::iterator run);
    // Every maximal span of free pages of the state map becomes one run.
    void RebuildFreeRuns();
    U8* GetRunNodes(U32 pageNo) const;

    U8* m_pBaseAddress = nullptr;
    U32 m_TotalSizeInPage = 0;
    U32 m_PageSize = 0;
    U32 m_PageSizeShift = 0;
    U32* m_pStateMap = nullptr;
    U32 m_RunPages = 1;
    U8* m_pRunNodes = nullptr; // null: the nodes live in the runs
    NodeSlot m_AddressSlot;
    NodeSlot m_SizeSlot;
    AddressTree m_FreePageAddressTree;
    SizeTree m_FreePageSizeTree;
};

template <class T> T* MemPageReserve::NodeAllocator<T>::allocate(std::size_t count)
{
    static_assert(sizeof(T) <= RUN_NODE_BYTES, "a tree node must fit its room in the run");
    if (count != 1)
        ReportAssert("Count == 1", "", __FILE__, __LINE__, 0);
    // Nodes are only made while a run is being inserted, which sets the room.
    VIMBLE_ASSERT(m_pSlot->m_pSpace);
    U8* const space = m_pSlot->m_pSpace;
    m_pSlot->m_pSpace = nullptr;
    return reinterpret_cast<T*>(space);
}
} // namespace Vimble
