// Intrusive singly linked list over slot LISTNB of the elements' SListNode base:
// insertion at the tail, removal from the head or after a known element, all in
// constant time. Never allocates and owns nothing; no lock inside, the owner
// serialises access. Walk it with ListIterator.
#pragma once

#include "vimble/container/SListNode.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class SList
{
public:
    using ElementType = T;

    SList() = default;
    SList(const SList&) = delete;
    SList& operator=(const SList&) = delete;

    static bool IsLinked(const T* NewNode, U32 ListNb) { return Links(*NewNode).IsLinked(ListNb); }
    static constexpr U32 GetListNb() { return LISTNB; }

    // Successor of an element in this list's slot (null at the tail).
    static T* GetNext(const T* Node) { return static_cast<T*>(Links(*Node).Next(LISTNB)); }

    T* GetHead() const { return m_pHead; }
    T* GetTail() const { return m_pTail; }
    bool Empty() const { return m_pHead == nullptr; }

    void PushBack(T* NewNode)
    {
        // The tail of this list has no successor, so IsLinked does not see it.
        if (!VIMBLE_VERIFY(NewNode) || !VIMBLE_VERIFY(!IsLinked(NewNode, LISTNB)) || !VIMBLE_VERIFY(NewNode != m_pTail))
            return;
        if (m_pTail)
            SetNext(m_pTail, NewNode);
        else
            m_pHead = NewNode;
        m_pTail = NewNode;
    }

    // The first element, unlinked; null when the list is empty.
    T* PopFront()
    {
        T* const first = m_pHead;
        if (!first)
            return nullptr;
        m_pHead = GetNext(first);
        if (!m_pHead)
            m_pTail = nullptr;
        Links(*first).Init(LISTNB);
        return first;
    }

    // Unlinks and returns the successor of Prev, an element of this list (null:
    // the head). Null when Prev is the tail.
    T* RemoveNext(T* Prev)
    {
        if (!Prev)
            return PopFront();
        if (Prev == m_pTail)
            return nullptr;
        T* const pResult = GetNext(Prev);
        if (!VIMBLE_VERIFY(pResult))
            return nullptr;
        SetNext(Prev, GetNext(pResult));
        Links(*pResult).Init(LISTNB);
        if (pResult == m_pTail)
            m_pTail = Prev;
        return pResult;
    }

private:
    // The element's link block; deducing NBLIST here also checks the slot.
    template <U32 NBLIST> static SListNode<NBLIST>& Links(SListNode<NBLIST>& Node)
    {
        static_assert(LISTNB < NBLIST, "the list's slot is not one of the element's link slots");
        return Node;
    }

    template <U32 NBLIST> static const SListNode<NBLIST>& Links(const SListNode<NBLIST>& Node)
    {
        static_assert(LISTNB < NBLIST, "the list's slot is not one of the element's link slots");
        return Node;
    }

    static void SetNext(T* Node, T* Next) { Links(*Node).Next(LISTNB) = Next; }

    T* m_pHead = nullptr;
    T* m_pTail = nullptr;
};
} // namespace Vimble
