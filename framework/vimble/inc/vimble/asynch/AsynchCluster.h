// A cluster of an asynchronous device's cache: sector-aligned data that one
// hardware read filled, the MBlock that MBufs reference without copying, and
// its place in two lists (slot 0: the device's usage list, least recently used
// first; slot 1: its owner list, sorted by position, empty clusters last).
// Changed only under the device lock; the block's count changes atomically.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/container/MBlock.h"
#include "vimble/core/Types.h"

namespace Vimble
{
struct AsynchCluster;
using AsynchClusterList = DList<AsynchCluster, 1>;

struct AsynchCluster : public DListNode<2>
{
    static constexpr U64 EmptyPosition = ~U64{0};

    AsynchCluster(U8* pData, U32 size)
        : m_Block(pData, size)
    {
    }
    AsynchCluster(const AsynchCluster&) = delete;
    AsynchCluster& operator=(const AsynchCluster&) = delete;

    bool IsEmpty() const { return m_PhysicalPos == EmptyPosition; }
    // One past the last valid byte.
    U64 GetEnd() const { return m_PhysicalPos + m_ValidSize; }
    // Whether the cluster's valid data holds the byte at position.
    bool Holds(U64 position) const { return !IsEmpty() && position >= m_PhysicalPos && position < GetEnd(); }
    // No MBuf points into the data.
    bool IsFree() const { return m_Block.GetRefCount() == 0; }
    void Empty()
    {
        m_PhysicalPos = EmptyPosition;
        m_ValidSize = 0;
        m_RetryCount = 0;
    }

    MBlock m_Block;
    U64 m_PhysicalPos = EmptyPosition;
    U32 m_ValidSize = 0;
    // Retries the read that filled it needed; such clusters are reused last.
    U32 m_RetryCount = 0;
    AsynchClusterList* m_pOwnerList = nullptr;
};
} // namespace Vimble
