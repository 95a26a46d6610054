// The boundary-tagged chunks of the general heap (DlMallocState). A chunk
// starts with the size of the previous chunk when that one is free (its
// footer) and its own size with three flag bits; user memory follows 8 bytes
// later. Free chunks link themselves into bins through the first words of that
// memory. Plain helpers over raw memory; the heap's lock covers every use.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct DlChunk
{
    // Flag bits of m_Head.
    static constexpr U32 PREV_IN_USE = 1;
    static constexpr U32 IN_USE = 2;
    // A chunk with a mapping of its own; m_PrevFoot holds its offset in it.
    static constexpr U32 MAPPED = 4;
    static constexpr U32 FLAG_BITS = 7;

    static constexpr U32 ALIGNMENT = 8;
    // From the chunk to the memory handed out.
    static constexpr U32 HEADER_SIZE = 8;
    // Bytes of an in-use chunk that the user cannot have: the head word (the
    // footer slot of the next chunk belongs to this chunk's user memory).
    static constexpr U32 OVERHEAD = 4;
    // A mapped chunk has no next chunk to lend it the footer slot.
    static constexpr U32 MAPPED_OVERHEAD = 8;
    // Head, two links and the next chunk's footer slot.
    static constexpr U32 MIN_SIZE = 24;

    U32 m_PrevFoot;
    U32 m_Head;
    DlChunk* m_Fd; // free chunks only
    DlChunk* m_Bk;

    U32 Size() const { return m_Head & ~FLAG_BITS; }
    bool IsInUse() const { return (m_Head & IN_USE) != 0; }
    bool IsPrevInUse() const { return (m_Head & PREV_IN_USE) != 0; }
    bool IsMapped() const { return (m_Head & MAPPED) != 0; }
    // Bytes of an in-use chunk that are bookkeeping.
    U32 Overhead() const { return IsMapped() ? MAPPED_OVERHEAD : OVERHEAD; }

    void* Memory() { return reinterpret_cast<U8*>(this) + HEADER_SIZE; }
    static DlChunk* FromMemory(const void* memory)
    {
        return reinterpret_cast<DlChunk*>(const_cast<U8*>(static_cast<const U8*>(memory)) - HEADER_SIZE);
    }
    // The chunk at a byte offset from this one.
    DlChunk* At(S64 offset) { return reinterpret_cast<DlChunk*>(reinterpret_cast<U8*>(this) + offset); }
    DlChunk* Next() { return At(Size()); }
    // Valid only while the previous chunk is free.
    DlChunk* Prev() { return At(-static_cast<S64>(m_PrevFoot)); }

    // A free chunk after an in-use one: size, flags and footer.
    void SetFree(U32 size)
    {
        m_Head = size | PREV_IN_USE;
        At(size)->m_PrevFoot = size;
    }
    // The same, also telling the next chunk that this one is free.
    void SetFreeBefore(U32 size, DlChunk* next)
    {
        next->m_Head &= ~PREV_IN_USE;
        SetFree(size);
    }
    // In use with the given size, keeping this chunk's own PREV_IN_USE.
    void SetInUse(U32 size)
    {
        m_Head = (m_Head & PREV_IN_USE) | size | IN_USE;
        At(size)->m_Head |= PREV_IN_USE;
    }
    // In use after an in-use chunk, telling the next chunk.
    void SetInUseAfterInUse(U32 size)
    {
        m_Head = size | PREV_IN_USE | IN_USE;
        At(size)->m_Head |= PREV_IN_USE;
    }
    // In use after an in-use chunk; the caller sets up what follows.
    void SetHeadInUseAfterInUse(U32 size) { m_Head = size | PREV_IN_USE | IN_USE; }
};

// A free chunk of the tree bins: a node of a bitwise trie keyed by size, or a
// member of the list of same-sized chunks hanging off such a node.
struct DlTreeChunk : DlChunk
{
    DlTreeChunk* m_Child[2];
    // Null for list members; a node's parent, or its bin's marker for a root.
    DlTreeChunk* m_Parent;
    U32 m_Index; // tree bin

    DlTreeChunk* Fd() const { return static_cast<DlTreeChunk*>(m_Fd); }
    DlTreeChunk* Bk() const { return static_cast<DlTreeChunk*>(m_Bk); }
    DlTreeChunk* LeftmostChild() const { return m_Child[0] ? m_Child[0] : m_Child[1]; }
};
} // namespace Vimble
