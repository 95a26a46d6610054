// [SECTION] Sizes and bin indices
// [SECTION] Construction and parameters
// [SECTION] Bins: small lists and tree tries
// [SECTION] Allocation
// [SECTION] Segments and mappings
// [SECTION] Free and the release of segments
// [SECTION] Reallocation and alignment
// [SECTION] Queries, integrity walk, trim
#include "vimble/memory/DlMallocState.h"

#include "vimble/core/Assert.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace Vimble
{
//-----------------------------------------------------------------------------
// [SECTION] Sizes and bin indices
//-----------------------------------------------------------------------------
namespace
{
constexpr U32 SMALL_BIN_SHIFT = 3;
constexpr U32 TREE_BIN_SHIFT = 8;
constexpr U32 MIN_LARGE_SIZE = 1u << TREE_BIN_SHIFT;
constexpr U32 MAX_SMALL_SIZE = MIN_LARGE_SIZE - 1;
constexpr U32 MAX_SMALL_REQUEST = MAX_SMALL_SIZE - (DlChunk::ALIGNMENT - 1) - DlChunk::OVERHEAD;
constexpr U32 MIN_REQUEST = DlChunk::MIN_SIZE - DlChunk::OVERHEAD - 1;
constexpr U32 ALIGN_MASK = DlChunk::ALIGNMENT - 1;
constexpr U32 U32_BITS = 32;
// Largest span a segment or a mapping may have.
constexpr U64 MAX_MAPPING = 0xFFFFF000u;

// Chunk size for a request (at most MAX_REQUEST).
U32 RequestToSize(U32 bytes)
{
    return bytes < MIN_REQUEST ? DlChunk::MIN_SIZE : (bytes + DlChunk::OVERHEAD + ALIGN_MASK) & ~ALIGN_MASK;
}

bool IsSmall(U32 size)
{
    return (size >> SMALL_BIN_SHIFT) < DlMallocState::SMALL_BIN_COUNT;
}

U32 SmallIndex(U32 size)
{
    return size >> SMALL_BIN_SHIFT;
}

U32 SmallIndexToSize(U32 index)
{
    return index << SMALL_BIN_SHIFT;
}

U32 TreeIndex(U32 size)
{
    const U32 x = size >> TREE_BIN_SHIFT;
    if (x == 0)
        return 0;
    if (x > 0xFFFF)
        return DlMallocState::TREE_BIN_COUNT - 1;
    const U32 k = static_cast<U32>(std::bit_width(x)) - 1;
    return (k << 1) + ((size >> (k + (TREE_BIN_SHIFT - 1))) & 1);
}

// Shift that brings the first size bit that tells a bin's chunks apart to the top.
U32 LeftShiftForTreeIndex(U32 index)
{
    return index == DlMallocState::TREE_BIN_COUNT - 1 ? 0 : (U32_BITS - 1) - ((index >> 1) + TREE_BIN_SHIFT - 2);
}

U32 MinSizeForTreeIndex(U32 index)
{
    return (1u << ((index >> 1) + TREE_BIN_SHIFT)) | ((index & 1) << ((index >> 1) + TREE_BIN_SHIFT - 1));
}

U32 BitOf(U32 index)
{
    return 1u << index;
}

// Bits above the lowest set bit of x.
U32 LeftBits(U32 x)
{
    return (x << 1) | (0u - (x << 1));
}

U32 LowestBitIndex(U32 x)
{
    return static_cast<U32>(std::countr_zero(x));
}

U64 AlignUp(U64 value, U64 alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

bool IsPowerOfTwo(U32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

void ReportIntegrity(const char* message)
{
    ReportAssert("DlMallocState integrity", message, __FILE__, __LINE__, 0);
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Construction and parameters
//-----------------------------------------------------------------------------
DlMallocState::DlMallocState(DlSegmentSource& source, MemInterface& records, const DlMallocParams& params)
    : m_Source(source)
    , m_Records(records)
    , m_Params(params)
{
    VIMBLE_ASSERT(IsPowerOfTwo(m_Params.m_PageSize));
    VIMBLE_ASSERT(IsPowerOfTwo(m_Params.m_Granularity) && m_Params.m_Granularity >= m_Params.m_PageSize);
    for (DlChunk& bin : m_SmallBins)
    {
        bin.m_PrevFoot = 0;
        bin.m_Head = 0;
        bin.m_Fd = &bin;
        bin.m_Bk = &bin;
    }
}

void DlMallocState::SetReleaseOnFree(bool on)
{
    if (on)
    {
        m_Params.m_ReleaseThreshold = m_Params.m_Granularity;
        m_Params.m_TrimThreshold = m_Params.m_Granularity;
    }
    else
    {
        m_Params.m_ReleaseThreshold = ~0u;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Bins: small lists and tree tries
//-----------------------------------------------------------------------------
void DlMallocState::InsertChunk(DlChunk* chunk, U32 size)
{
    if (IsSmall(size))
        InsertSmallChunk(chunk, size);
    else
        InsertLargeChunk(static_cast<DlTreeChunk*>(chunk), size);
}

void DlMallocState::UnlinkChunk(DlChunk* chunk, U32 size)
{
    if (IsSmall(size))
        UnlinkSmallChunk(chunk, size);
    else
        UnlinkLargeChunk(static_cast<DlTreeChunk*>(chunk));
}

void DlMallocState::InsertSmallChunk(DlChunk* chunk, U32 size)
{
    const U32 index = SmallIndex(size);
    DlChunk* const bin = SmallBin(index);
    DlChunk* forward = bin;
    if ((m_SmallMap & BitOf(index)) == 0)
        m_SmallMap |= BitOf(index);
    else
        forward = bin->m_Fd;
    bin->m_Fd = chunk;
    forward->m_Bk = chunk;
    chunk->m_Fd = forward;
    chunk->m_Bk = bin;
}

void DlMallocState::UnlinkSmallChunk(DlChunk* chunk, U32 size)
{
    DlChunk* const forward = chunk->m_Fd;
    DlChunk* const back = chunk->m_Bk;
    if (forward == back)
        m_SmallMap &= ~BitOf(SmallIndex(size));
    forward->m_Bk = back;
    back->m_Fd = forward;
}

void DlMallocState::UnlinkFirstSmallChunk(DlChunk* bin, DlChunk* chunk, U32 index)
{
    DlChunk* const forward = chunk->m_Fd;
    if (bin == forward)
        m_SmallMap &= ~BitOf(index);
    bin->m_Fd = forward;
    forward->m_Bk = bin;
}

void DlMallocState::InsertLargeChunk(DlTreeChunk* chunk, U32 size)
{
    const U32 index = TreeIndex(size);
    chunk->m_Index = index;
    chunk->m_Child[0] = nullptr;
    chunk->m_Child[1] = nullptr;
    if ((m_TreeMap & BitOf(index)) == 0)
    {
        m_TreeMap |= BitOf(index);
        m_TreeBins[index] = chunk;
        chunk->m_Parent = RootMarker(index);
        chunk->m_Fd = chunk;
        chunk->m_Bk = chunk;
        return;
    }
    DlTreeChunk* node = m_TreeBins[index];
    U32 sizeBits = size << LeftShiftForTreeIndex(index);
    for (;;)
    {
        if (node->Size() != size)
        {
            DlTreeChunk** const child = &node->m_Child[(sizeBits >> (U32_BITS - 1)) & 1];
            sizeBits <<= 1;
            if (*child)
            {
                node = *child;
                continue;
            }
            *child = chunk;
            chunk->m_Parent = node;
            chunk->m_Fd = chunk;
            chunk->m_Bk = chunk;
            return;
        }
        // Same size: join the node's list, behind the node.
        DlTreeChunk* const forward = node->Fd();
        node->m_Fd = chunk;
        forward->m_Bk = chunk;
        chunk->m_Fd = forward;
        chunk->m_Bk = node;
        chunk->m_Parent = nullptr;
        return;
    }
}

void DlMallocState::UnlinkLargeChunk(DlTreeChunk* chunk)
{
    DlTreeChunk* const parent = chunk->m_Parent;
    DlTreeChunk* replacement = nullptr;
    if (chunk->m_Bk != chunk)
    {
        // A list of same-sized chunks: the one behind takes this one's place.
        DlTreeChunk* const forward = chunk->Fd();
        replacement = chunk->Bk();
        forward->m_Bk = replacement;
        replacement->m_Fd = forward;
    }
    else
    {
        // The rightmost leaf below takes this node's place.
        DlTreeChunk** link = &chunk->m_Child[1];
        replacement = *link;
        if (!replacement)
        {
            link = &chunk->m_Child[0];
            replacement = *link;
        }
        if (replacement)
        {
            for (;;)
            {
                DlTreeChunk** child = &replacement->m_Child[1];
                if (!*child)
                    child = &replacement->m_Child[0];
                if (!*child)
                    break;
                link = child;
                replacement = *child;
            }
            *link = nullptr;
        }
    }
    if (!parent)
        return; // a list member: no tree links to mend

    DlTreeChunk** const root = &m_TreeBins[chunk->m_Index];
    if (chunk == *root)
    {
        *root = replacement;
        if (!replacement)
            m_TreeMap &= ~BitOf(chunk->m_Index);
    }
    else if (parent->m_Child[0] == chunk)
    {
        parent->m_Child[0] = replacement;
    }
    else
    {
        parent->m_Child[1] = replacement;
    }
    if (!replacement)
        return;
    replacement->m_Parent = parent;
    for (int side = 0; side < 2; ++side)
    {
        if (DlTreeChunk* const child = chunk->m_Child[side])
        {
            replacement->m_Child[side] = child;
            child->m_Parent = replacement;
        }
    }
}

void DlMallocState::ReplaceDesignatedVictim(DlChunk* chunk, U32 size)
{
    if (m_DvSize != 0)
        InsertChunk(m_Dv, m_DvSize);
    m_Dv = chunk;
    m_DvSize = size;
}

//-----------------------------------------------------------------------------
// [SECTION] Allocation
//-----------------------------------------------------------------------------
void* DlMallocState::Malloc(U32 bytes)
{
    U32 nb = 0;
    if (bytes <= MAX_SMALL_REQUEST)
    {
        nb = RequestToSize(bytes);
        U32 index = SmallIndex(nb);
        const U32 smallBits = m_SmallMap >> index;
        if ((smallBits & 3) != 0)
        {
            // An exact fit, or one 8 bytes larger: no remainder.
            index += ~smallBits & 1;
            DlChunk* const bin = SmallBin(index);
            DlChunk* const chunk = bin->m_Fd;
            UnlinkFirstSmallChunk(bin, chunk, index);
            chunk->SetInUseAfterInUse(SmallIndexToSize(index));
            return chunk->Memory();
        }
        if (nb > m_DvSize)
        {
            if (smallBits != 0)
            {
                // The next non-empty small bin; its remainder becomes the victim.
                const U32 found = LowestBitIndex((smallBits << index) & LeftBits(BitOf(index)));
                DlChunk* const bin = SmallBin(found);
                DlChunk* const chunk = bin->m_Fd;
                UnlinkFirstSmallChunk(bin, chunk, found);
                const U32 remainderSize = SmallIndexToSize(found) - nb;
                if (remainderSize < DlChunk::MIN_SIZE)
                {
                    chunk->SetInUseAfterInUse(SmallIndexToSize(found));
                }
                else
                {
                    chunk->SetHeadInUseAfterInUse(nb);
                    DlChunk* const remainder = chunk->At(nb);
                    remainder->SetFree(remainderSize);
                    ReplaceDesignatedVictim(remainder, remainderSize);
                }
                return chunk->Memory();
            }
            if (m_TreeMap != 0)
            {
                if (void* const memory = MallocSmallFromTrees(nb))
                    return memory;
            }
        }
    }
    else if (bytes >= MAX_REQUEST)
    {
        return nullptr;
    }
    else
    {
        nb = RequestToSize(bytes);
        if (m_TreeMap != 0)
        {
            if (void* const memory = MallocLargeFromTrees(nb))
                return memory;
        }
    }

    if (nb <= m_DvSize)
    {
        DlChunk* const chunk = m_Dv;
        const U32 remainderSize = m_DvSize - nb;
        if (remainderSize >= DlChunk::MIN_SIZE)
        {
            m_Dv = chunk->At(nb);
            m_DvSize = remainderSize;
            m_Dv->SetFree(remainderSize);
            chunk->SetHeadInUseAfterInUse(nb);
        }
        else
        {
            const U32 size = m_DvSize;
            m_Dv = nullptr;
            m_DvSize = 0;
            chunk->SetInUseAfterInUse(size);
        }
        return chunk->Memory();
    }
    if (nb <= m_TopSize)
        return MallocFromTop(nb);
    return SystemAlloc(nb);
}

void* DlMallocState::MallocFromTop(U32 nb)
{
    DlChunk* const chunk = m_Top;
    const U32 remainderSize = m_TopSize - nb;
    if (remainderSize >= DlChunk::MIN_SIZE)
    {
        m_Top = chunk->At(nb);
        m_TopSize = remainderSize;
        m_Top->m_Head = remainderSize | DlChunk::PREV_IN_USE;
        chunk->SetHeadInUseAfterInUse(nb);
    }
    else
    {
        // Too little would be left for a top: hand out all of it.
        const U32 size = m_TopSize;
        m_Top = nullptr;
        m_TopSize = 0;
        chunk->SetInUseAfterInUse(size);
    }
    return chunk->Memory();
}

// A small request from the smallest chunk of the first non-empty tree bin.
void* DlMallocState::MallocSmallFromTrees(U32 nb)
{
    const U32 index = LowestBitIndex(m_TreeMap);
    DlTreeChunk* best = m_TreeBins[index];
    U32 bestRemainder = best->Size() - nb;
    for (DlTreeChunk* node = best->LeftmostChild(); node; node = node->LeftmostChild())
    {
        const U32 remainder = node->Size() - nb;
        if (remainder < bestRemainder)
        {
            bestRemainder = remainder;
            best = node;
        }
    }
    UnlinkLargeChunk(best);
    if (bestRemainder < DlChunk::MIN_SIZE)
    {
        best->SetInUseAfterInUse(bestRemainder + nb);
    }
    else
    {
        best->SetHeadInUseAfterInUse(nb);
        DlChunk* const remainder = best->At(nb);
        remainder->SetFree(bestRemainder);
        ReplaceDesignatedVictim(remainder, bestRemainder);
    }
    return best->Memory();
}

// A large request from the best fitting tree chunk; null when there is none or
// the designated victim fits better.
void* DlMallocState::MallocLargeFromTrees(U32 nb)
{
    DlTreeChunk* best = nullptr;
    U32 bestRemainder = 0u - nb; // larger than any remainder
    const U32 index = TreeIndex(nb);
    DlTreeChunk* node = m_TreeBins[index];
    if (node)
    {
        // Walk down the trie along the bits of nb, remembering the deepest
        // right subtree left behind: it holds the next larger sizes.
        U32 sizeBits = nb << LeftShiftForTreeIndex(index);
        DlTreeChunk* rightSubtree = nullptr;
        for (;;)
        {
            const U32 remainder = node->Size() - nb;
            if (remainder < bestRemainder)
            {
                best = node;
                bestRemainder = remainder;
                if (remainder == 0)
                    break;
            }
            DlTreeChunk* const right = node->m_Child[1];
            node = node->m_Child[(sizeBits >> (U32_BITS - 1)) & 1];
            if (right && right != node)
                rightSubtree = right;
            if (!node)
            {
                node = rightSubtree;
                break;
            }
            sizeBits <<= 1;
        }
    }
    if (!node && !best)
    {
        // The root of the next non-empty bin.
        const U32 larger = LeftBits(BitOf(index)) & m_TreeMap;
        if (larger != 0)
            node = m_TreeBins[LowestBitIndex(larger)];
    }
    for (; node; node = node->LeftmostChild())
    {
        const U32 remainder = node->Size() - nb;
        if (remainder < bestRemainder)
        {
            bestRemainder = remainder;
            best = node;
        }
    }
    if (!best || bestRemainder >= m_DvSize - nb)
        return nullptr;

    UnlinkLargeChunk(best);
    if (bestRemainder < DlChunk::MIN_SIZE)
    {
        best->SetInUseAfterInUse(bestRemainder + nb);
    }
    else
    {
        best->SetHeadInUseAfterInUse(nb);
        DlChunk* const remainder = best->At(nb);
        remainder->SetFree(bestRemainder);
        InsertChunk(remainder, bestRemainder);
    }
    return best->Memory();
}

//-----------------------------------------------------------------------------
// [SECTION] Segments and mappings
//-----------------------------------------------------------------------------
void* DlMallocState::SystemAlloc(U32 nb)
{
    if (m_Params.m_UseMapping && nb >= m_Params.m_MappingThreshold)
    {
        if (void* const memory = MapLargeChunk(nb))
            return memory;
        // Segments nobody uses may be what stands in the way.
        ReleaseUnusedSegments();
        if (void* const memory = MapLargeChunk(nb))
            return memory;
    }

    const U64 size = AlignUp(U64{nb} + SEGMENT_FENCE_SIZE, m_Params.m_Granularity);
    if (size > MAX_MAPPING)
        return nullptr;
    DlSegment* const record = static_cast<DlSegment*>(m_Records.Alloc(sizeof(DlSegment)));
    if (!record)
        return nullptr;
    U8* const base = static_cast<U8*>(m_Source.Map(static_cast<U32>(size), false));
    if (!base)
    {
        m_Records.Free(record);
        return nullptr;
    }
    AddSegment(record, base, static_cast<U32>(size));
    return MallocFromTop(nb);
}

void DlMallocState::AddSegment(DlSegment* record, U8* base, U32 size)
{
    record->m_Base = base;
    record->m_Size = size;
    if (m_Segments)
    {
        record->m_Next = m_Segments->m_Next;
        m_Segments->m_Next = record;
    }
    else
    {
        record->m_Next = nullptr;
        m_Segments = record;
    }
    m_Footprint += size;
    m_MaxFootprint = std::max(m_MaxFootprint, m_Footprint);

    // The fence follows a free chunk (the new top).
    SegmentFence* const fence = FenceOf(record);
    fence->m_PrevFoot = 0;
    fence->m_Head = DlChunk::IN_USE;
    fence->m_Record = record;

    // The old top becomes an ordinary free chunk of its segment.
    if (DlChunk* const oldTop = m_Top)
    {
        const U32 oldTopSize = m_TopSize;
        m_Top = nullptr;
        m_TopSize = 0;
        oldTop->SetFree(oldTopSize);
        if (!ReachesReleaseThreshold(oldTopSize) || !TryReleaseSegment(oldTop, oldTopSize))
            InsertChunk(oldTop, oldTopSize);
    }
    m_Top = FirstChunk(record);
    m_TopSize = size - SEGMENT_FENCE_SIZE;
    m_Top->m_PrevFoot = 0;
    m_Top->m_Head = m_TopSize | DlChunk::PREV_IN_USE;
}

void* DlMallocState::MapLargeChunk(U32 nb)
{
    const U64 size = AlignUp(U64{nb} + DlChunk::MAPPED_OVERHEAD - DlChunk::OVERHEAD, m_Params.m_PageSize);
    if (size > MAX_MAPPING)
        return nullptr;
    U8* const base = static_cast<U8*>(m_Source.Map(static_cast<U32>(size), true));
    if (!base)
        return nullptr;
    DlChunk* const chunk = reinterpret_cast<DlChunk*>(base);
    chunk->m_PrevFoot = 0; // offset of the chunk in its mapping
    chunk->m_Head = static_cast<U32>(size) | DlChunk::IN_USE | DlChunk::MAPPED;
    m_Footprint += size;
    m_MaxFootprint = std::max(m_MaxFootprint, m_Footprint);
    ++m_MappedCount;
    m_MappedBytes += size;
    return chunk->Memory();
}

void DlMallocState::UnmapLargeChunk(DlChunk* chunk)
{
    const U32 offset = chunk->m_PrevFoot;
    const U32 size = chunk->Size() + offset;
    if (!m_Source.Unmap(chunk->At(-static_cast<S64>(offset)), size))
    {
        ReportAssert("m_Source.Unmap(pMapping, Size)", "MemAllocDl283: the block's mapping is not one the heap made",
                     __FILE__, __LINE__, 0);
        return;
    }
    m_Footprint -= size;
    --m_MappedCount;
    m_MappedBytes -= size;
}

bool DlMallocState::ReleaseSegment(DlSegment* record)
{
    if (!m_Source.Unmap(record->m_Base, record->m_Size))
        return false;
    DlSegment* previous = m_Segments;
    while (previous && previous->m_Next != record)
        previous = previous->m_Next;
    VIMBLE_ASSERT(previous);
    if (previous)
        previous->m_Next = record->m_Next;
    m_Footprint -= record->m_Size;
    m_Records.Free(record);
    return true;
}

bool DlMallocState::TryReleaseSegment(DlChunk* chunk, U32 size)
{
    // Only the last chunk of a segment is followed by its fence.
    const SegmentFence* const fence = reinterpret_cast<const SegmentFence*>(chunk->At(size));
    if ((fence->m_Head & ~DlChunk::FLAG_BITS) != 0)
        return false;
    DlSegment* const record = fence->m_Record;
    if (IsFirstSegment(record) || chunk != FirstChunk(record))
        return false;
    const bool wasTop = chunk == m_Top;
    const bool wasDv = chunk == m_Dv;
    if (!ReleaseSegment(record))
        return false;
    if (wasTop)
    {
        m_Top = nullptr;
        m_TopSize = 0;
    }
    if (wasDv)
    {
        m_Dv = nullptr;
        m_DvSize = 0;
    }
    return true;
}

U32 DlMallocState::ReleaseUnusedSegments()
{
    U32 released = 0;
    if (!m_Segments)
        return 0;
    DlSegment* record = m_Segments->m_Next;
    while (record)
    {
        DlSegment* const next = record->m_Next;
        DlChunk* const chunk = FirstChunk(record);
        const U32 span = record->m_Size - SEGMENT_FENCE_SIZE;
        if (!chunk->IsInUse() && chunk->Size() == span)
        {
            const bool binned = chunk != m_Top && chunk != m_Dv;
            if (binned)
                UnlinkChunk(chunk, span);
            if (TryReleaseSegment(chunk, span))
                ++released;
            else if (binned)
                InsertChunk(chunk, span);
        }
        record = next;
    }
    return released;
}

//-----------------------------------------------------------------------------
// [SECTION] Free and the release of segments
//-----------------------------------------------------------------------------
bool DlMallocState::OwnsNeighbour(const DlChunk* chunk, const DlChunk* neighbour) const
{
    // A header on the same page as an owned one is owned as well.
    const std::uintptr_t pageMask = ~std::uintptr_t{m_Params.m_PageSize - 1};
    const bool samePage = (reinterpret_cast<std::uintptr_t>(chunk) & pageMask) ==
                          (reinterpret_cast<std::uintptr_t>(neighbour) & pageMask);
    return samePage || m_Source.Owns(neighbour);
}

DlChunk* DlMallocState::FindInUseChunk(const void* memory, ChunkFault& fault) const
{
    fault = ChunkFault::NotOwned;
    if (reinterpret_cast<std::uintptr_t>(memory) % DlChunk::ALIGNMENT != 0)
        return nullptr;
    DlChunk* const chunk = DlChunk::FromMemory(memory);
    if (!m_Source.Owns(chunk))
        return nullptr;
    fault = ChunkFault::NotInUse;
    if (!chunk->IsInUse())
        return nullptr;
    fault = ChunkFault::Damaged;
    const U32 size = chunk->Size();
    if (chunk->IsMapped())
    {
        // The mapping starts on a page; Unmap checks the rest.
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(chunk) - chunk->m_PrevFoot;
        if (size < DlChunk::MIN_SIZE || base % m_Params.m_PageSize != 0)
            return nullptr;
    }
    else
    {
        if (size < DlChunk::MIN_SIZE)
            return nullptr;
        DlChunk* const next = chunk->At(size);
        if (!OwnsNeighbour(chunk, next) || !next->IsPrevInUse())
            return nullptr;
        if (!chunk->IsPrevInUse())
        {
            DlChunk* const previous = chunk->Prev();
            if (!OwnsNeighbour(chunk, previous) || previous->IsInUse() || previous->Size() != chunk->m_PrevFoot)
                return nullptr;
        }
    }
    fault = ChunkFault::None;
    return chunk;
}

DlChunk* DlMallocState::CheckedInUseChunk(const void* memory)
{
    ChunkFault fault = ChunkFault::None;
    DlChunk* const chunk = FindInUseChunk(memory, fault);
    switch (fault)
    {
    case ChunkFault::None:
        break;
    case ChunkFault::NotOwned:
        ReportAssert("m_Source.Owns(pChunk)", "MemAllocDl283: the pointer is not a block of this heap", __FILE__,
                     __LINE__, 0);
        break;
    case ChunkFault::NotInUse:
        ReportAssert("pChunk->IsInUse()", "MemAllocDl283: the block is not in use (freed twice?)", __FILE__, __LINE__,
                     0);
        break;
    case ChunkFault::Damaged:
        ReportAssert("ChunkTagsIntact(pChunk)", "MemAllocDl283: the block's boundary tags are damaged", __FILE__,
                     __LINE__, 0);
        break;
    }
    return chunk;
}

void DlMallocState::Free(void* memory)
{
    if (!memory)
        return;
    if (DlChunk* const chunk = CheckedInUseChunk(memory))
        FreeChunk(chunk);
}

void DlMallocState::FreeChunk(DlChunk* chunk)
{
    if (chunk->IsMapped())
    {
        UnmapLargeChunk(chunk);
        return;
    }
    U32 size = chunk->Size();
    DlChunk* const next = chunk->At(size);
    if (!chunk->IsPrevInUse())
    {
        const U32 previousSize = chunk->m_PrevFoot;
        DlChunk* const previous = chunk->Prev();
        size += previousSize;
        chunk->m_Head = 0; // a stale head would pass for a block in use
        chunk = previous;
        if (chunk != m_Dv)
        {
            UnlinkChunk(chunk, previousSize);
        }
        else if (next->IsInUse())
        {
            m_DvSize = size;
            chunk->SetFreeBefore(size, next);
            if (ReachesReleaseThreshold(size))
                TryReleaseSegment(chunk, size);
            return;
        }
    }

    if (!next->IsInUse())
    {
        if (next == m_Top)
        {
            m_TopSize += size;
            m_Top = chunk;
            chunk->m_Head = m_TopSize | DlChunk::PREV_IN_USE;
            next->m_Head = 0;
            if (chunk == m_Dv)
            {
                m_Dv = nullptr;
                m_DvSize = 0;
            }
            // The top keeps its segment up to the trim threshold, so that a
            // block freed and asked for again costs no pages; Trim takes it.
            if (ReachesTrimThreshold(m_TopSize))
                TryReleaseSegment(m_Top, m_TopSize);
            return;
        }
        if (next == m_Dv)
        {
            m_DvSize += size;
            m_Dv = chunk;
            chunk->SetFree(m_DvSize);
            next->m_Head = 0;
            if (ReachesReleaseThreshold(m_DvSize))
                TryReleaseSegment(m_Dv, m_DvSize);
            return;
        }
        const U32 nextSize = next->Size();
        size += nextSize;
        UnlinkChunk(next, nextSize);
        next->m_Head = 0;
        chunk->SetFree(size);
        if (chunk == m_Dv)
        {
            m_DvSize = size;
            if (ReachesReleaseThreshold(size))
                TryReleaseSegment(chunk, size);
            return;
        }
    }
    else
    {
        chunk->SetFreeBefore(size, next);
    }

    if (ReachesReleaseThreshold(size) && TryReleaseSegment(chunk, size))
        return;
    InsertChunk(chunk, size);
}

//-----------------------------------------------------------------------------
// [SECTION] Reallocation and alignment
//-----------------------------------------------------------------------------
// Resizes the chunk where it lies: shrinks it, or grows it into the free
// chunk, victim or top that follows. Null when it cannot.
DlChunk* DlMallocState::ResizeInPlace(DlChunk* chunk, U32 nb)
{
    const U32 oldSize = chunk->Size();
    if (chunk->IsMapped())
    {
        // A mapping is kept when it still fits without wasting much.
        const bool keep = !IsSmall(nb) && oldSize >= nb + DlChunk::MAPPED_OVERHEAD - DlChunk::OVERHEAD &&
                          oldSize - nb <= (m_Params.m_Granularity << 1);
        return keep ? chunk : nullptr;
    }
    DlChunk* const next = chunk->At(oldSize);
    if (oldSize >= nb)
    {
        const U32 remainderSize = oldSize - nb;
        if (remainderSize >= DlChunk::MIN_SIZE)
        {
            DlChunk* const remainder = chunk->At(nb);
            chunk->SetInUse(nb);
            remainder->SetInUse(remainderSize);
            FreeChunk(remainder);
        }
        return chunk;
    }
    if (next == m_Top)
    {
        if (U64{oldSize} + m_TopSize < nb)
            return nullptr;
        const U32 newTopSize = oldSize + m_TopSize - nb;
        if (newTopSize >= DlChunk::MIN_SIZE)
        {
            chunk->SetInUse(nb);
            m_Top = chunk->At(nb);
            m_TopSize = newTopSize;
            m_Top->m_Head = newTopSize | DlChunk::PREV_IN_USE;
        }
        else
        {
            chunk->SetInUse(oldSize + m_TopSize);
            m_Top = nullptr;
            m_TopSize = 0;
        }
        return chunk;
    }
    if (next == m_Dv)
    {
        if (U64{oldSize} + m_DvSize < nb)
            return nullptr;
        const U32 remainderSize = oldSize + m_DvSize - nb;
        if (remainderSize >= DlChunk::MIN_SIZE)
        {
            DlChunk* const remainder = chunk->At(nb);
            chunk->SetInUse(nb);
            remainder->SetFree(remainderSize);
            remainder->Next()->m_Head &= ~DlChunk::PREV_IN_USE;
            m_Dv = remainder;
            m_DvSize = remainderSize;
        }
        else
        {
            chunk->SetInUse(oldSize + m_DvSize);
            m_Dv = nullptr;
            m_DvSize = 0;
        }
        return chunk;
    }
    if (!next->IsInUse())
    {
        const U32 nextSize = next->Size();
        if (U64{oldSize} + nextSize < nb)
            return nullptr;
        UnlinkChunk(next, nextSize);
        const U32 remainderSize = oldSize + nextSize - nb;
        if (remainderSize < DlChunk::MIN_SIZE)
        {
            chunk->SetInUse(oldSize + nextSize);
        }
        else
        {
            DlChunk* const remainder = chunk->At(nb);
            chunk->SetInUse(nb);
            remainder->SetInUse(remainderSize);
            FreeChunk(remainder);
        }
        return chunk;
    }
    return nullptr;
}

void* DlMallocState::Realloc(void* memory, U32 bytes)
{
    if (!memory)
        return Malloc(bytes);
    if (bytes == 0)
    {
        Free(memory);
        return nullptr;
    }
    DlChunk* const chunk = CheckedInUseChunk(memory);
    if (!chunk || bytes >= MAX_REQUEST)
        return nullptr;
    if (ResizeInPlace(chunk, RequestToSize(bytes)))
        return memory;
    void* const moved = Malloc(bytes);
    if (moved)
    {
        std::memcpy(moved, memory, std::min(chunk->Size() - chunk->Overhead(), bytes));
        FreeChunk(chunk);
    }
    return moved;
}

void* DlMallocState::ReallocAligned(void* memory, U32 bytes, U32 alignment)
{
    if (alignment <= DlChunk::ALIGNMENT)
        return Realloc(memory, bytes);
    if (!memory)
        return Memalign(alignment, bytes);
    if (bytes == 0)
    {
        Free(memory);
        return nullptr;
    }
    DlChunk* const chunk = CheckedInUseChunk(memory);
    if (!chunk || bytes >= MAX_REQUEST)
        return nullptr;
    if (reinterpret_cast<std::uintptr_t>(memory) % alignment == 0 && ResizeInPlace(chunk, RequestToSize(bytes)))
        return memory;
    void* const moved = Memalign(alignment, bytes);
    if (moved)
    {
        std::memcpy(moved, memory, std::min(chunk->Size() - chunk->Overhead(), bytes));
        FreeChunk(chunk);
    }
    return moved;
}

void* DlMallocState::Memalign(U32 alignment, U32 bytes)
{
    if (alignment <= DlChunk::ALIGNMENT)
        return Malloc(bytes);
    // The leading piece given back must hold a chunk of its own.
    alignment = std::max(alignment, DlChunk::MIN_SIZE);
    if (!IsPowerOfTwo(alignment))
        alignment = std::bit_ceil(alignment);
    if (alignment >= MAX_REQUEST || bytes >= MAX_REQUEST - alignment)
        return nullptr;

    const U32 nb = RequestToSize(bytes);
    U8* const memory = static_cast<U8*>(Malloc(nb + alignment + DlChunk::MIN_SIZE - DlChunk::OVERHEAD));
    if (!memory)
        return nullptr;
    DlChunk* chunk = DlChunk::FromMemory(memory);
    DlChunk* leader = nullptr;
    DlChunk* trailer = nullptr;

    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(memory);
    if (address % alignment != 0)
    {
        // The first aligned position that leaves room for a chunk in front.
        const std::uintptr_t aligned = (address + alignment - 1) & ~std::uintptr_t{alignment - 1};
        DlChunk* position = DlChunk::FromMemory(reinterpret_cast<void*>(aligned));
        if (reinterpret_cast<U8*>(position) - reinterpret_cast<U8*>(chunk) < static_cast<S64>(DlChunk::MIN_SIZE))
            position = position->At(alignment);
        const U32 leadSize = static_cast<U32>(reinterpret_cast<U8*>(position) - reinterpret_cast<U8*>(chunk));
        const U32 newSize = chunk->Size() - leadSize;
        if (chunk->IsMapped())
        {
            position->m_PrevFoot = chunk->m_PrevFoot + leadSize;
            position->m_Head = newSize | DlChunk::IN_USE | DlChunk::MAPPED;
        }
        else
        {
            position->SetInUse(newSize);
            chunk->SetInUse(leadSize);
            leader = chunk;
        }
        chunk = position;
    }
    if (!chunk->IsMapped())
    {
        const U32 size = chunk->Size();
        if (size > nb + DlChunk::MIN_SIZE)
        {
            trailer = chunk->At(nb);
            chunk->SetInUse(nb);
            trailer->SetInUse(size - nb);
        }
    }
    if (leader)
        FreeChunk(leader);
    if (trailer)
        FreeChunk(trailer);
    return chunk->Memory();
}

//-----------------------------------------------------------------------------
// [SECTION] Queries, integrity walk, trim
//-----------------------------------------------------------------------------
U32 DlMallocState::GetChunkSize(const void* memory, U32* overhead) const
{
    ChunkFault fault = ChunkFault::None;
    const DlChunk* const chunk = memory ? FindInUseChunk(memory, fault) : nullptr;
    if (overhead)
        *overhead = chunk ? chunk->Overhead() : 0;
    return chunk ? chunk->Size() : 0;
}

bool DlMallocState::Trim()
{
    // Segments are never merged, so the top can only go back with its whole
    // segment: the walk over the unused segments covers it.
    return ReleaseUnusedSegments() > 0;
}

void DlMallocState::Forget()
{
    while (DlSegment* const record = m_Segments)
    {
        m_Segments = record->m_Next;
        m_Records.Free(record);
    }
    for (DlChunk& bin : m_SmallBins)
    {
        bin.m_Fd = &bin;
        bin.m_Bk = &bin;
    }
    std::fill(std::begin(m_TreeBins), std::end(m_TreeBins), nullptr);
    m_SmallMap = 0;
    m_TreeMap = 0;
    m_Dv = nullptr;
    m_DvSize = 0;
    m_Top = nullptr;
    m_TopSize = 0;
    m_Footprint = 0;
    m_MappedCount = 0;
    m_MappedBytes = 0;
}

DlMallocInfo DlMallocState::GetInfo() const
{
    DlMallocInfo info;
    info.m_Footprint = m_Footprint;
    info.m_MaxFootprint = m_MaxFootprint;
    info.m_MappedCount = m_MappedCount;
    info.m_MappedBytes = m_MappedBytes;
    info.m_InUseCount = m_MappedCount;
    info.m_InUseBytes = m_MappedBytes;
    for (const DlSegment* record = m_Segments; record; record = record->m_Next)
    {
        ++info.m_SegmentCount;
        const U8* const fence = reinterpret_cast<const U8*>(FenceOf(record));
        for (const U8* at = record->m_Base; at < fence;)
        {
            const DlChunk* const chunk = reinterpret_cast<const DlChunk*>(at);
            const U32 size = chunk->Size();
            if (size == 0)
                break; // damaged: CheckIntegrity tells more
            if (chunk->IsInUse())
            {
                ++info.m_InUseCount;
                info.m_InUseBytes += size;
            }
            else
            {
                ++info.m_FreeCount;
                info.m_FreeBytes += size;
            }
            at += size;
        }
    }
    return info;
}

bool DlMallocState::CheckSegment(const DlSegment& record, U32& freeOutsideBins) const
{
    const U8* const fenceAddress = reinterpret_cast<const U8*>(FenceOf(&record));
    const SegmentFence* const fence = FenceOf(&record);
    if (fence->m_Record != &record || (fence->m_Head & ~DlChunk::FLAG_BITS) != 0 ||
        (fence->m_Head & DlChunk::IN_USE) == 0)
    {
        ReportIntegrity("a segment's fence is damaged");
        return false;
    }
    bool previousFree = false;
    const U8* at = record.m_Base;
    while (at < fenceAddress)
    {
        const DlChunk* const chunk = reinterpret_cast<const DlChunk*>(at);
        const U32 size = chunk->Size();
        if (size < DlChunk::MIN_SIZE || size % DlChunk::ALIGNMENT != 0 || at + size > fenceAddress || chunk->IsMapped())
        {
            ReportIntegrity("a chunk size leaves its segment");
            return false;
        }
        if (chunk->IsPrevInUse() == previousFree)
        {
            ReportIntegrity("a chunk's PREV_IN_USE bit is wrong");
            return false;
        }
        const bool isFree = !chunk->IsInUse();
        if (isFree)
        {
            if (previousFree)
            {
                ReportIntegrity("two free chunks touch");
                return false;
            }
            const bool isTop = chunk == m_Top;
            if (isTop && (size != m_TopSize || at + size != fenceAddress))
            {
                ReportIntegrity("the top does not end its segment");
                return false;
            }
            if (!isTop && reinterpret_cast<const DlChunk*>(at + size)->m_PrevFoot != size)
            {
                ReportIntegrity("a free chunk's footer is wrong");
                return false;
            }
            if (chunk == m_Dv && size != m_DvSize)
            {
                ReportIntegrity("the victim's size is wrong");
                return false;
            }
            if (isTop || chunk == m_Dv)
                ++freeOutsideBins;
        }
        previousFree = isFree;
        at += size;
    }
    if (at != fenceAddress || ((fence->m_Head & DlChunk::PREV_IN_USE) != 0) == previousFree)
    {
        ReportIntegrity("the chunks do not end at the fence");
        return false;
    }
    return true;
}

bool DlMallocState::CheckTree(const DlTreeChunk* node, U32 index, U32& count) const
{
    if (!node)
        return true;
    const U32 size = node->Size();
    if (node->m_Index != index || TreeIndex(size) != index || size < MinSizeForTreeIndex(index) || node->IsInUse())
    {
        ReportIntegrity("a tree chunk is in the wrong bin");
        return false;
    }
    const DlTreeChunk* member = node;
    do
    {
        if (member->Size() != size || member->Fd()->Bk() != member || (member != node && member->m_Parent))
        {
            ReportIntegrity("a tree chunk list is broken");
            return false;
        }
        ++count;
        member = member->Fd();
    } while (member != node);
    for (const DlTreeChunk* child : node->m_Child)
    {
        if (child && child->m_Parent != node)
        {
            ReportIntegrity("a tree child does not know its parent");
            return false;
        }
        if (!CheckTree(child, index, count))
            return false;
    }
    return true;
}

bool DlMallocState::CheckBins(U32& binnedCount) const
{
    for (U32 index = 0; index < SMALL_BIN_COUNT; ++index)
    {
        const DlChunk* const bin = &m_SmallBins[index];
        const bool marked = (m_SmallMap & BitOf(index)) != 0;
        if (marked == (bin->m_Fd == bin))
        {
            ReportIntegrity("the small bin map is wrong");
            return false;
        }
        for (const DlChunk* chunk = bin->m_Fd; chunk != bin; chunk = chunk->m_Fd)
        {
            if (chunk->Size() != SmallIndexToSize(index) || chunk->IsInUse() || chunk->m_Fd->m_Bk != chunk)
            {
                ReportIntegrity("a small bin holds a wrong chunk");
                return false;
            }
            ++binnedCount;
        }
    }
    for (U32 index = 0; index < TREE_BIN_COUNT; ++index)
    {
        const DlTreeChunk* const root = m_TreeBins[index];
        if (((m_TreeMap & BitOf(index)) != 0) != (root != nullptr))
        {
            ReportIntegrity("the tree bin map is wrong");
            return false;
        }
        if (root && root->m_Parent != reinterpret_cast<const DlTreeChunk*>(&m_TreeBins[index]))
        {
            ReportIntegrity("a tree root does not know its bin");
            return false;
        }
        if (!CheckTree(root, index, binnedCount))
            return false;
    }
    return true;
}

bool DlMallocState::CheckIntegrity() const
{
    U32 freeOutsideBins = 0;
    U32 segmentCount = 0;
    U64 segmentBytes = 0;
    for (const DlSegment* record = m_Segments; record; record = record->m_Next)
    {
        ++segmentCount;
        segmentBytes += record->m_Size;
        if (!CheckSegment(*record, freeOutsideBins))
            return false;
    }
    if (segmentBytes + m_MappedBytes != m_Footprint)
    {
        ReportIntegrity("the footprint does not add up");
        return false;
    }
    U32 binnedCount = 0;
    if (!CheckBins(binnedCount))
        return false;
    const DlMallocInfo info = GetInfo();
    if (info.m_FreeCount != binnedCount + freeOutsideBins)
    {
        ReportIntegrity("a free chunk is in no bin");
        return false;
    }
    return segmentCount == info.m_SegmentCount;
}
} // namespace Vimble
