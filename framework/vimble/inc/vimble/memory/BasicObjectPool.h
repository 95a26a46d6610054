// Hands out fixed-size slots for objects of type T (storage only: the caller
// constructs and destroys its objects) from segments of equal size allocated
// through the container interface, from which the pool derives. Segments with
// free slots stay in front, one entirely free segment is kept in reserve, and
// every block and segment carries a safety word that Free checks. The string
// pools and the engine's memory pools use it. Alloc, Free and Clear run under
// Lock: with a real lock, any thread.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/container/DListNode.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"
#include "vimble/thread/ScopedLock.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace Vimble
{
template <class T, class Interface, class Lock> class BasicObjectPool : public Interface
{
    static_assert(alignof(T) <= 8, "slots are 8-byte aligned");

public:
    static constexpr const char* SegmentTag = "Vimble::pool_segment";
    // A maximum of this many objects means no maximum.
    static constexpr U32 Unlimited = 0xFFFFFFFFu;

    // Precedes every slot: a safety word and the block's index in its segment.
    struct BlockHeader
    {
        static constexpr U32 Val = 0x01D0ADDE;
        // Set in the index while the slot is free, so a second Free is seen.
        static constexpr U32 FreeMark = 0x80000000u;

        U32 m_safety;
        U32 m_index;
    };

    BasicObjectPool() = default;
    // Every slot must have been returned.
    virtual ~BasicObjectPool() { Clear(false); }
    BasicObjectPool(const BasicObjectPool&) = delete;
    BasicObjectPool& operator=(const BasicObjectPool&) = delete;

    // Sizes the pool: objectCountPerSegment slots per segment (at least 2), a
    // maximum rounded up to whole segments (Unlimited: none), that share of
    // the segments created now (none without a maximum) and extraSize more
    // bytes per slot. Refused (false) while segments are in use or with a bad
    // argument.
    virtual bool Init(U32 objectCountPerSegment, U32 maximumNumberOfObjectInPool, F32 initialyCreatedRatio,
                      U32 extraSize)
    {
        ScopedLock<Lock> lock(m_lock);
        if (!Verify(m_segmentCount == 0, "m_segmentCount == 0", "", __LINE__) ||
            !Verify(objectCountPerSegment <= maximumNumberOfObjectInPool && objectCountPerSegment >= 2 &&
                        initialyCreatedRatio >= 0.0f && initialyCreatedRatio <= 1.0f,
                    "objectCountPerSegment <= maximumNumberOfObjectInPool && objectCountPerSegment >= 2 && "
                    "initialyCreatedRatio >= 0.0f && initialyCreatedRatio <= 1.0f",
                    "", __LINE__))
            return false;
        const U64 objectSize = U64{sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*)} + extraSize;
        if (!Verify(objectSize <= MaxObjectSize, "objectSize <= MaxObjectSize", "The slots are too large", __LINE__))
            return false;
        m_objectSize = static_cast<U32>(objectSize);
        m_objectPadding = m_objectSize % 8 != 0 ? 8 - m_objectSize % 8 : 0;
        m_freeObjectCount = 0;

        const U64 segments = (U64{maximumNumberOfObjectInPool} + objectCountPerSegment - 1) / objectCountPerSegment;
        const U64 wholeTotal = segments * objectCountPerSegment;
        const U32 total = wholeTotal > Unlimited ? Unlimited : static_cast<U32>(wholeTotal);
        m_maxSegmentCount = total / objectCountPerSegment > 1 ? total / objectCountPerSegment : 1;
        m_objectCountsInSegment = m_maxSegmentCount < 2 ? total : objectCountPerSegment;

        m_segmentCount = 0;
        FreeSpareSegment();
        m_releaseThreshold = static_cast<U32>(m_objectCountsInSegment * 0.6);
        if (total != Unlimited)
        {
            const U32 initialSegments =
                static_cast<U32>(std::ceil(initialyCreatedRatio * static_cast<F32>(m_maxSegmentCount)));
            for (U32 created = 0; created < initialSegments; ++created)
            {
                if (!Verify(CreateSegment() != nullptr, "False", "", __LINE__))
                    break;
            }
        }
        m_highWaterMark = 0;
        m_usedCount = 0;
        return true;
    }

    // Returns a slot; the flag is not used. A pointer without a valid block
    // header or segment, or a slot freed already, is reported and left alone.
    virtual void Free(T* object, bool /*flag*/)
    {
        if (!Verify(object != nullptr, "object", "", __LINE__))
            return;
        ScopedLock<Lock> lock(m_lock);
        const std::uintptr_t slot = reinterpret_cast<std::uintptr_t>(object);
        // Read by copy: a foreign pointer need not be aligned.
        BlockHeader header;
        std::memcpy(&header, reinterpret_cast<const void*>(slot - sizeof(BlockHeader)), sizeof header);
        if (!Verify(header.m_safety == BlockHeader::Val,
                    "((BlockHeader*)(((U8*)object)-sizeof(BlockHeader)))->m_safety == BlockHeader::Val", "",
                    __LINE__) ||
            !Verify((header.m_index & BlockHeader::FreeMark) == 0, "(header.m_index & BlockHeader::FreeMark) == 0",
                    "Object freed twice", __LINE__) ||
            !Verify(header.m_index < m_objectCountsInSegment, "header.m_index < m_objectCountsInSegment", "", __LINE__))
            return;
        PoolSegment* const segment = SegmentOf(slot, header.m_index);
        if (!Verify(segment->m_safety == PoolSegment::Val, "segment->m_safety == PoolSegment::Val", "", __LINE__))
            return;

        HeaderOf(object)->m_index |= BlockHeader::FreeMark;
        segment->m_freeObjectList.Push(object);
        ++segment->m_freeObjectCount;
        if (segment != m_segmentList.GetHead())
        {
            m_segmentList.Remove(segment);
            m_segmentList.PushFront(segment);
        }
        ++m_freeObjectCount;
        --m_usedCount;

        if (m_pSpareSegment && segment->m_freeObjectCount > m_releaseThreshold)
            FreeSpareSegment();
        if (segment->m_freeObjectCount == m_objectCountsInSegment)
        {
            if (m_pSpareSegment)
            {
                ReleaseSegment(segment);
            }
            else
            {
                m_segmentList.Remove(segment);
                m_freeObjectCount -= m_objectCountsInSegment;
                --m_segmentCount;
                m_pSpareSegment = segment;
            }
        }
    }

    virtual void Free(T* object) { Free(object, true); }

    // Frees every segment and the spare. Without force every slot must have
    // been returned, else nothing is freed; with force the slots still out
    // are lost.
    virtual void Clear(bool force)
    {
        ScopedLock<Lock> lock(m_lock);
        if (!force && !Verify(m_freeObjectCount == (m_segmentCount * m_objectCountsInSegment),
                              "m_freeObjectCount == (m_segmentCount * m_objectCountsInSegment)", "", __LINE__))
            return;
        while (PoolSegment* const segment = m_segmentList.GetHead())
        {
            // A segment with a broken header is left where it is, with the rest.
            if (!Verify(segment->m_safety == PoolSegment::Val, "segment->m_safety == PoolSegment::Val", "", __LINE__))
                break;
            if (force)
            {
                m_freeObjectCount += m_objectCountsInSegment - segment->m_freeObjectCount;
                segment->m_freeObjectCount = m_objectCountsInSegment;
            }
            ReleaseSegment(segment);
        }
        FreeSpareSegment();
        if (force)
        {
            m_freeObjectCount = 0;
            m_usedCount = 0;
        }
    }

    // A free slot in out; null when the pool is at its maximum, a segment
    // cannot be allocated or the pool was never sized.
    virtual void Alloc(T*& out)
    {
        out = nullptr;
        ScopedLock<Lock> lock(m_lock);
        if (m_freeObjectCount == 0)
        {
            if (m_segmentCount >= m_maxSegmentCount)
                return;
            if (m_pSpareSegment)
                ReuseSpareSegment();
            else if (!Verify(CreateSegment() != nullptr, "Valid", "", __LINE__))
                return;
        }
        if (!Verify(m_freeObjectCount != 0, "m_freeObjectCount != 0", "", __LINE__))
            return;
        PoolSegment* const segment = m_segmentList.GetHead();
        if (!Verify(segment && segment->m_safety == PoolSegment::Val, "segment->m_safety == PoolSegment::Val", "",
                    __LINE__))
            return;
        void* const slot = segment->m_freeObjectList.Pop();
        if (!Verify(slot != nullptr, "segment->m_freeObjectCount != 0", "", __LINE__))
            return;
        if (--segment->m_freeObjectCount == 0)
        {
            Verify(segment->m_freeObjectList.Empty(), "segment->m_freeObjectList.Empty()", "", __LINE__);
            Verify(!m_segmentList.Empty(), "!m_segmentList.Empty()", "", __LINE__);
            m_segmentList.MoveToBack(segment);
        }
        HeaderOf(slot)->m_index &= ~BlockHeader::FreeMark;
        --m_freeObjectCount;
        if (++m_usedCount > m_highWaterMark)
            m_highWaterMark = m_usedCount;
        out = static_cast<T*>(slot);
    }

    // Segments in use (the spare not counted) and their free slots.
    U32 GetSegmentCount() const { return m_segmentCount; }
    U32 GetFreeObjectCount() const { return m_freeObjectCount; }
    bool HasSpareSegment() const { return m_pSpareSegment != nullptr; }
    U32 GetObjectCountsInSegment() const { return m_objectCountsInSegment; }
    U32 GetMaxSegmentCount() const { return m_maxSegmentCount; }
    // Slot bytes: the larger of sizeof(T) and a pointer, plus the extra size.
    U32 GetObjectSize() const { return m_objectSize; }
    U32 GetReleaseThreshold() const { return m_releaseThreshold; }
    U32 GetUsedCount() const { return m_usedCount; }
    // The most slots ever in use at once.
    U32 GetHighWaterMark() const { return m_highWaterMark; }

private:
    // The free slots of a segment, each holding the address of the next.
    struct FreeSlotList
    {
        bool Empty() const { return m_pHead == nullptr; }
        void Push(void* slot)
        {
            std::memcpy(slot, &m_pHead, sizeof m_pHead);
            m_pHead = slot;
        }
        void* Pop()
        {
            void* const slot = m_pHead;
            if (slot)
                std::memcpy(&m_pHead, slot, sizeof m_pHead);
            return slot;
        }

        void* m_pHead = nullptr;
    };

    // The head of a segment, followed by the blocks.
    struct PoolSegment : DListNode<1>
    {
        static constexpr U32 Val = 0xBEBA0B0B;

        U32 m_safety = Val;
        FreeSlotList m_freeObjectList;
        U32 m_freeObjectCount = 0;
    };

    static constexpr U64 MaxObjectSize = 0xFFFFFFFFu - 2 * sizeof(BlockHeader);
    // Bytes between the segment head and the first block, so blocks start 8-byte aligned.
    static constexpr U32 BlockAlignment = sizeof(PoolSegment) % 8 != 0 ? 8 - sizeof(PoolSegment) % 8 : 0;
    static constexpr std::uintptr_t BlocksOffset = sizeof(PoolSegment) + BlockAlignment;

    static bool Verify(bool held, const char* condition, const char* message, U32 line)
    {
        if (!held)
            ReportAssert(condition, message, __FILE__, line, 0);
        return held;
    }

    U64 BlockSize() const { return sizeof(BlockHeader) + U64{m_objectSize} + m_objectPadding; }

    static BlockHeader* HeaderOf(void* slot)
    {
        return reinterpret_cast<BlockHeader*>(static_cast<U8*>(slot) - sizeof(BlockHeader));
    }

    BlockHeader* BlockAt(PoolSegment* segment, U32 index) const
    {
        return reinterpret_cast<BlockHeader*>(reinterpret_cast<std::uintptr_t>(segment) + BlocksOffset +
                                              index * BlockSize());
    }

    // Computed in addresses: a foreign slot must not lead to pointer arithmetic.
    PoolSegment* SegmentOf(std::uintptr_t slot, U32 index) const
    {
        return reinterpret_cast<PoolSegment*>(slot - sizeof(BlockHeader) - index * BlockSize() - BlocksOffset);
    }

    PoolSegment* CreateSegment()
    {
        const U64 bytes = BlocksOffset + U64{m_objectCountsInSegment} * BlockSize();
        U64* const memory = bytes <= 0xFFFFFFFFu
                                ? this->template Allocate<U64>(static_cast<U32>(bytes / 8), this, SegmentTag)
                                : nullptr;
        if (!Verify(memory != nullptr, "segment", "", __LINE__))
            return nullptr;
        PoolSegment* const segment = ::new (static_cast<void*>(memory)) PoolSegment();
        for (U32 index = 0; index < m_objectCountsInSegment; ++index)
        {
            BlockHeader* const header = BlockAt(segment, index);
            header->m_safety = BlockHeader::Val;
            header->m_index = index | BlockHeader::FreeMark;
            segment->m_freeObjectList.Push(header + 1);
        }
        segment->m_freeObjectCount = m_objectCountsInSegment;
        m_segmentList.PushFront(segment);
        m_freeObjectCount += m_objectCountsInSegment;
        ++m_segmentCount;
        return segment;
    }

    void ReuseSpareSegment()
    {
        m_segmentList.PushFront(m_pSpareSegment);
        m_pSpareSegment = nullptr;
        m_freeObjectCount += m_objectCountsInSegment;
        ++m_segmentCount;
    }

    void ReleaseSegment(PoolSegment* segment)
    {
        if (!Verify(segment != 0, "segment != 0", "", __LINE__) ||
            !Verify(segment->m_freeObjectCount == m_objectCountsInSegment,
                    "segment->m_freeObjectCount == m_objectCountsInSegment", "", __LINE__) ||
            !Verify(segment->m_safety == PoolSegment::Val, "segment->m_safety == PoolSegment::Val", "", __LINE__))
            return;
        m_freeObjectCount -= m_objectCountsInSegment;
        --m_segmentCount;
        m_segmentList.Remove(segment);
        FreeSegmentMemory(segment);
    }

    void FreeSpareSegment()
    {
        if (!m_pSpareSegment)
            return;
        FreeSegmentMemory(m_pSpareSegment);
        m_pSpareSegment = nullptr;
    }

    void FreeSegmentMemory(PoolSegment* segment)
    {
        segment->~PoolSegment();
        Interface::template Free<U64>(reinterpret_cast<U64*>(segment));
    }

    DList<PoolSegment, 0> m_segmentList;
    PoolSegment* m_pSpareSegment = nullptr;
    Lock m_lock;
    U32 m_objectCountsInSegment = 0;
    U32 m_maxSegmentCount = 0;
    U32 m_objectSize = 0;
    U32 m_segmentCount = 0;
    U32 m_freeObjectCount = 0;
    U32 m_releaseThreshold = 0;
    U32 m_objectPadding = 0;
    U32 m_highWaterMark = 0;
    U32 m_usedCount = 0;
};
} // namespace Vimble
