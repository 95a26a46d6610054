// A block of data that several MBufs reference without copying it: the data,
// its size and the number of MBufs attached to it, changed atomically. The
// owner (an asynchronous device) fills the block and may reuse it once the
// count is back to 0. Any thread.
#pragma once

#include "vimble/core/Types.h"

#include <atomic>

namespace Vimble
{
class MBlock
{
public:
    MBlock(U8* data, U32 size)
        : m_pData(data)
        , m_Size(size)
    {
    }
    MBlock(const MBlock&) = delete;
    MBlock& operator=(const MBlock&) = delete;

    U8* GetData() const { return m_pData; }
    U32 GetSize() const { return m_Size; }
    // MBufs attached now.
    S32 GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

    // Called by the MBufs that attach to and detach from the block.
    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    S32 Release() { return m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    U8* m_pData;
    U32 m_Size;
    std::atomic<S32> m_RefCount{0};
};
} // namespace Vimble
