// Link block of the intrusive double list: a public base of every element type
// that sits on a DList, with NBLIST link slots so that one element can be on
// NBLIST lists at once (one list per slot). Holds no lock; the owner of the
// lists serialises access.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class DList;

template <U32 NBLIST> class DListNode
{
    static_assert(NBLIST >= 1, "a link block needs at least one slot");

public:
    DListNode()
    {
        for (U32 slot = 0; slot < NBLIST; ++slot)
            Init(slot);
    }

    // A copy is a new element: it starts unlinked, and assignment keeps the
    // target's own links.
    DListNode(const DListNode&) : DListNode() {}
    DListNode& operator=(const DListNode&) { return *this; }

    // Destroying a linked element leaves dangling links in its lists.
    ~DListNode() { VIMBLE_ASSERT(!IsLinked()); }

    // Marks the slot unlinked.
    void Init(U32 ListNb)
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return;
        m_next[ListNb] = nullptr;
        m_prev[ListNb] = nullptr;
    }

    // The only element of a list has no neighbours and so reads as unlinked.
    bool IsLinked(U32 ListNb) const
    {
        if (!VIMBLE_VERIFY(ListNb < NBLIST))
            return false;
        return m_next[ListNb] != nullptr || m_prev[ListNb] != nullptr;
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
    template <class T, U32 LISTNB> friend class DList;

    // Neighbours per slot; they point at the start of the neighbouring element,
    // wherever its link block sits inside it.
    void* m_next[NBLIST];
    void* m_prev[NBLIST];
};
} // namespace Vimble
