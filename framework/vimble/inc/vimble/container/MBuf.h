// A descriptor of data on its way from an asynchronous device to its reader:
// a read position and a length, usually inside a shared MBlock, and the next
// MBuf of its chain. MBufs belong to an MBufPool, which hands them out and
// takes whole chains back; a chain and its MBufs belong to one thread at a
// time.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class MBlock;
class MBufPool;

class MBuf
{
public:
    // A free MBuf of no pool; pools build theirs in arrays.
    MBuf() = default;
    // Reports "m_mblock == 0" when still attached to a block.
    ~MBuf();
    MBuf(const MBuf&) = delete;
    MBuf& operator=(const MBuf&) = delete;

    // Takes a reference on block and covers length bytes from data, which must
    // lie inside the block; without data, the whole block.
    void Attach(U32 length, MBlock* pMBlock, U8* data = nullptr);
    // Covers length bytes of plain data, without a block.
    void SetData(U32 length, U8* data);
    // Links next behind this MBuf, which must have no next yet.
    void SetNext(MBuf* next);
    // The next MBuf, unlinked from this one.
    MBuf* TakeNext();

    // Copies min(n, length) bytes from the read position, which advances;
    // answers the bytes copied.
    U32 Read(void* destination, U32 n);

    U32 GetLength() const { return m_length; }
    U8* GetData() const { return m_data; }
    MBlock* GetBlock() const { return m_mblock; }
    MBuf* GetNext() const { return m_nextMBuf; }
    MBufPool* GetPool() const { return m_pool; }

    // Chains, given by their first MBuf.

    // Reads MBuf after MBuf until n bytes are copied or the chain ends.
    static U32 ReadChain(MBuf* first, void* destination, U32 n);
    // Skips n bytes and answers the first MBuf that still holds data, cut from
    // the MBufs consumed whole (which keep length 0); null when the chain
    // holds n bytes or fewer.
    static MBuf* SkipChain(MBuf* first, U32 n);
    // Puts the chain other behind the last MBuf of first.
    static void Link(MBuf* first, MBuf* other);
    // Like Link; when other's first MBuf continues the data of first's last
    // MBuf in the same block, the two become one and the spare MBuf is freed.
    static void Append(MBuf* first, MBuf* other);
    // Detaches every MBuf of the chain from its block and returns the chain
    // to the pools of its MBufs.
    static void FreeChain(MBuf* first);

private:
    friend class MBufPool;

    // Back to the free state, owned by pool.
    void InitFree(MBufPool* pool);
    void DetachBlock();

    U32 m_length = 0;
    MBlock* m_mblock = nullptr;
    MBufPool* m_pool = nullptr;
    U8* m_data = nullptr;
    MBuf* m_nextMBuf = nullptr;
    // On its pool's free list: a chain holding it was released already.
    bool m_isFree = true;
};
} // namespace Vimble
