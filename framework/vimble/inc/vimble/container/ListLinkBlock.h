// Link slots shared by the intrusive lists' link blocks (DListNode, SListNode):
// NBLIST slots of WORDS link words each, stored word by word (all successors,
// then all predecessors), so every list finds its successor link at the start of
// the block. A slot reads as linked while any of its words is set. Holds no
// lock; the owner of the lists serialises access.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <U32 WORDS, U32 NBLIST> class ListLinkBlock
{
    static_assert(NBLIST >= 1, "a link block needs at least one slot");

public:
    ListLinkBlock()
    {
        for (U32 slot = 0; slot < NBLIST; ++slot)
            Init(slot);
    }

    // A copy is a new element: it starts unlinked, and assignment keeps the
    // target's own links.
    ListLinkBlock(const ListLinkBlock&)
        : ListLinkBlock()
    {
    }
    ListLinkBlock& operator=(const ListLinkBlock&) { return *this; }

    // Destroying a linked element leaves dangling links in its lists.
    ~ListLinkBlock() { VIMBLE_ASSERT(!IsLinked()); }

    // Marks the slot unlinked.
    void Init(U32 ListNb)
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return;
        for (U32 word = 0; word < WORDS; ++word)
            m_link[word][ListNb] = nullptr;
    }

    bool IsLinked(U32 ListNb) const
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return false;
        for (U32 word = 0; word < WORDS; ++word)
        {
            if (m_link[word][ListNb] != nullptr)
                return true;
        }
        return false;
    }

    bool IsLinked() const
    {
        for (U32 slot = 0; slot < NBLIST; ++slot)
        {
            if (IsLinked(slot))
                return true;
        }
        return false;
    }

protected:
    // Word 0 of a slot is the successor; a double list keeps the predecessor in
    // word 1. Links point at the start of the neighbouring element, wherever its
    // link block sits inside it.
    void*& Next(U32 ListNb) { return m_link[0][ListNb]; }
    void* Next(U32 ListNb) const { return m_link[0][ListNb]; }

    void* m_link[WORDS][NBLIST];
};
} // namespace Vimble
