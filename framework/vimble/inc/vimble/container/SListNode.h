// Link block of the intrusive single list: a public base of every element type
// that sits on an SList, one successor link per slot, so an element can be on
// NBLIST lists at once and may carry other containers' link blocks as well.
// Holds no lock; the owner of the lists serialises access.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class SList;

template <U32 NBLIST> class SListNode
{
    static_assert(NBLIST >= 1, "a link block needs at least one slot");

public:
    SListNode()
    {
        for (U32 slot = 0; slot < NBLIST; ++slot)
            Init(slot);
    }

    // A copy is a new element: it starts unlinked, and assignment keeps the
    // target's own links.
    SListNode(const SListNode&) : SListNode() {}
    SListNode& operator=(const SListNode&) { return *this; }

    // Destroying a linked element leaves a dangling link in its list.
    ~SListNode() { VIMBLE_ASSERT(!IsLinked()); }

    // Marks the slot unlinked.
    void Init(U32 ListNb)
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return;
        m_next[ListNb] = nullptr;
    }

    // The tail of a list has no successor and so reads as unlinked.
    bool IsLinked(U32 ListNb) const
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return false;
        return m_next[ListNb] != nullptr;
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

private:
    template <class T, U32 LISTNB> friend class SList;

    // Successor per slot; it points at the start of the next element, wherever
    // its link block sits inside it.
    void* m_next[NBLIST];
};
} // namespace Vimble
