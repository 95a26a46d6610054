// The chunk heap inside a general heap (MemAllocDl283), in the manner of
// dlmalloc 2.8.3: boundary-tagged chunks in non-contiguous segments that a
// DlSegmentSource maps, small bins of exact sizes, tree bins searched for the
// best fit, a designated victim (the last remainder of a small split) and a
// top chunk; requests from the mapping threshold on get a mapping of their
// own. A wholly free segment other than the first goes back at once when its
// chunk reaches the release threshold (the top's own segment when the top
// passes the trim threshold). No lock: the owner serialises calls.
#pragma once

#include "vimble/memory/DlChunk.h"
#include "vimble/memory/DlSegment.h"
#include "vimble/memory/DlSegmentSource.h"
#include "vimble/memory/MemInterface.h"

namespace Vimble
{
struct DlMallocParams
{
    U32 m_PageSize = 4096;
    // Segments are whole multiples of it (a power of two).
    U32 m_Granularity = 65536;
    // Requests from this size on get a mapping of their own.
    U32 m_MappingThreshold = 262144;
    // A top chunk above it sends its wholly free segment back.
    U32 m_TrimThreshold = 2097152;
    // A free chunk from this size on sends its segment back when it spans it.
    U32 m_ReleaseThreshold = 65536;
    bool m_UseMapping = true;
};

// What the heap holds, from a walk over its segments.
struct DlMallocInfo
{
    U64 m_Footprint = 0; // bytes of segments and mappings
    U64 m_MaxFootprint = 0;
    U32 m_SegmentCount = 0;
    U32 m_MappedCount = 0;
    U64 m_MappedBytes = 0;
    U32 m_InUseCount = 0; // chunks handed out, mapped ones included
    U64 m_InUseBytes = 0;
    U32 m_FreeCount = 0; // free chunks, top included
    U64 m_FreeBytes = 0;
};

class DlMallocState
{
public:
    static constexpr U32 SMALL_BIN_COUNT = 32;
    static constexpr U32 TREE_BIN_COUNT = 32;
    // The largest request: its padded and aligned forms stay within 32 bits.
    static constexpr U32 MAX_REQUEST = static_cast<U32>(-static_cast<S32>(DlChunk::MIN_SIZE)) << 2;
    // A segment ends with a zero-sized in-use chunk that points to its record.
    static constexpr U32 SEGMENT_FENCE_SIZE = 16;

    // Segment records come from records (24-byte blocks).
    DlMallocState(DlSegmentSource& source, MemInterface& records, const DlMallocParams& params);
    DlMallocState(const DlMallocState&) = delete;
    DlMallocState& operator=(const DlMallocState&) = delete;

    // Null when no memory can be had or bytes is above MAX_REQUEST.
    void* Malloc(U32 bytes);
    // alignment: a power of two.
    void* Memalign(U32 alignment, U32 bytes);
    // Null memory allocates; 0 bytes frees and answers null; a failed resize
    // keeps the block and answers null.
    void* Realloc(void* memory, U32 bytes);
    void* ReallocAligned(void* memory, U32 bytes, U32 alignment);
    // Null is ignored. A pointer this heap never gave, or a block not in use,
    // is reported and changes nothing.
    void Free(void* memory);
    // Chunk size of an in-use block and its overhead (4, or 8 when mapped);
    // 0 for anything else.
    U32 GetChunkSize(const void* memory, U32* overhead) const;

    // Sends back every wholly free segment but the first, the top's own
    // included. True when anything went back.
    bool Trim();
    // Sends back every segment after the first whose single chunk is free.
    // Answers the number of segments released.
    U32 ReleaseUnusedSegments();
    // On: the release and trim thresholds become the granularity; off: only
    // a top past the trim threshold, and Trim, release segments.
    void SetReleaseOnFree(bool on);

    DlMallocInfo GetInfo() const;
    // Walks segments and bins; reports the first broken rule and answers false.
    bool CheckIntegrity() const;
    // Forgets every segment and mapping once the owner took their pages back.
    void Forget();

    const DlMallocParams& GetParams() const { return m_Params; }
    U64 GetFootprint() const { return m_Footprint; }
    const DlSegment* GetFirstSegment() const { return m_Segments; }

private:
    struct SegmentFence
    {
        U32 m_PrevFoot;
        U32 m_Head;
        DlSegment* m_Record;
    };
    enum class ChunkFault
    {
        None,
        NotOwned,
        NotInUse,
        Damaged
    };

    // Allocation paths.
    void* MallocSmallFromTrees(U32 nb);
    void* MallocLargeFromTrees(U32 nb);
    void* MallocFromTop(U32 nb);
    void* SystemAlloc(U32 nb);
    void* MapLargeChunk(U32 nb);
    void ReplaceDesignatedVictim(DlChunk* chunk, U32 size);

    // Free paths. Thresholds count the fence, so that the chunk spanning a
    // segment of exactly the threshold reaches it.
    bool ReachesReleaseThreshold(U32 size) const
    {
        return U64{size} + SEGMENT_FENCE_SIZE >= m_Params.m_ReleaseThreshold;
    }
    bool ReachesTrimThreshold(U32 size) const { return U64{size} + SEGMENT_FENCE_SIZE > m_Params.m_TrimThreshold; }
    // Headers are read only where the source says the pages are the heap's.
    bool OwnsNeighbour(const DlChunk* chunk, const DlChunk* neighbour) const;
    DlChunk* FindInUseChunk(const void* memory, ChunkFault& fault) const;
    DlChunk* CheckedInUseChunk(const void* memory);
    void FreeChunk(DlChunk* chunk);
    void UnmapLargeChunk(DlChunk* chunk);
    // A free chunk, out of every bin, that may span a segment other than the
    // first: sends the segment back. False leaves the chunk as it was.
    bool TryReleaseSegment(DlChunk* chunk, U32 size);
    bool ReleaseSegment(DlSegment* record);
    DlChunk* ResizeInPlace(DlChunk* chunk, U32 nb);

    // Segments.
    void AddSegment(DlSegment* record, U8* base, U32 size);
    static DlChunk* FirstChunk(const DlSegment* record) { return reinterpret_cast<DlChunk*>(record->m_Base); }
    static SegmentFence* FenceOf(const DlSegment* record)
    {
        return reinterpret_cast<SegmentFence*>(record->End() - SEGMENT_FENCE_SIZE);
    }
    bool IsFirstSegment(const DlSegment* record) const { return record == m_Segments; }

    // Bins.
    DlChunk* SmallBin(U32 index) { return &m_SmallBins[index]; }
    void InsertChunk(DlChunk* chunk, U32 size);
    void UnlinkChunk(DlChunk* chunk, U32 size);
    void InsertSmallChunk(DlChunk* chunk, U32 size);
    void UnlinkSmallChunk(DlChunk* chunk, U32 size);
    void UnlinkFirstSmallChunk(DlChunk* bin, DlChunk* chunk, U32 index);
    void InsertLargeChunk(DlTreeChunk* chunk, U32 size);
    void UnlinkLargeChunk(DlTreeChunk* chunk);
    DlTreeChunk* RootMarker(U32 index) { return reinterpret_cast<DlTreeChunk*>(&m_TreeBins[index]); }

    // Integrity walks.
    bool CheckSegment(const DlSegment& record, U32& freeOutsideBins) const;
    bool CheckBins(U32& binnedCount) const;
    bool CheckTree(const DlTreeChunk* node, U32 index, U32& count) const;

    DlSegmentSource& m_Source;
    MemInterface& m_Records;
    DlMallocParams m_Params;

    U32 m_SmallMap = 0;
    U32 m_TreeMap = 0;
    U32 m_DvSize = 0;
    U32 m_TopSize = 0;
    DlChunk* m_Dv = nullptr;
    DlChunk* m_Top = nullptr;
    DlChunk m_SmallBins[SMALL_BIN_COUNT];
    DlTreeChunk* m_TreeBins[TREE_BIN_COUNT] = {};
    // The first record stays first: that segment is kept until the end.
    DlSegment* m_Segments = nullptr;
    U64 m_Footprint = 0;
    U64 m_MaxFootprint = 0;
    U32 m_MappedCount = 0;
    U64 m_MappedBytes = 0;
};
} // namespace Vimble
