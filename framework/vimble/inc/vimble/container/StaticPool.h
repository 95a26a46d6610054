// A free list of items that the owner supplies and keeps (the asynchronous
// device's request records): items derive from DListNode and wait on slot
// LISTNB of it while free; they are reused first in, first out. Owns no
// memory. Lock guards every call; with a lock type of empty calls (the
// default) the owner serialises them.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/core/Assert.h"
#include "vimble/thread/NullLock.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
template <class T, class Lock = NullLock, U32 LISTNB = 0> class StaticPool
{
public:
    StaticPool() = default;
    // Lets go of the free items; the owner destroys them.
    ~StaticPool() { Clear(); }
    StaticPool(const StaticPool&) = delete;
    StaticPool& operator=(const StaticPool&) = delete;

    // Puts the count consecutive items from pItem on the free list and counts
    // them. An item already on a list is reported and left out.
    void AddItems(T* pItem, U32 count)
    {
        if (!VIMBLE_VERIFY(pItem))
            return;
        ScopedLock<Lock> lock(m_Lock);
        for (U32 index = 0; index < count; ++index)
        {
            T* const item = pItem + index;
            if (IsUnlinked(item))
            {
                m_FreeItems.PushBack(item);
                ++m_Total;
            }
        }
    }

    // The free item added or freed first, or null when none is free.
    T* Alloc()
    {
        ScopedLock<Lock> lock(m_Lock);
        return m_FreeItems.PopFront();
    }

    // Puts an item back, behind the other free items. An item already free
    // (or on another list of the slot) is reported and left where it is.
    void Free(T* pItem)
    {
        if (!VIMBLE_VERIFY(pItem))
            return;
        ScopedLock<Lock> lock(m_Lock);
        if (IsUnlinked(pItem))
            m_FreeItems.PushBack(pItem);
    }

    // Items ever added.
    U32 GetTotal() const { return m_Total; }

    // Empties the free list.
    void Clear()
    {
        ScopedLock<Lock> lock(m_Lock);
        m_FreeItems.RemoveAll();
    }

private:
    // Reports an item already on a list of the slot. The only free item has
    // no links: it is compared with the head as well.
    bool IsUnlinked(const T* item) const
    {
        return VIMBLE_VERIFY_MSG(!List::IsLinked(item, LISTNB) && item != m_FreeItems.GetHead(),
                                 "The item is already on a list");
    }

    using List = DList<T, LISTNB>;

    List m_FreeItems;
    Lock m_Lock;
    U32 m_Total = 0;
};
} // namespace Vimble
