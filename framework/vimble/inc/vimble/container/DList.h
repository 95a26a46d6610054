// Intrusive doubly linked list over slot LISTNB of the elements' DListNode base.
// Never allocates and owns nothing: an owner keeps it as a plain member and puts
// elements on and off in constant time, also inside allocators and the memory
// debugger. No lock inside; the owner serialises access.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class DList
{
public:
    using ElementType = T;

    DList() = default;
    DList(const DList&) = delete;
    DList& operator=(const DList&) = delete;

    static bool IsLinked(const T* NewNode, U32 ListNb) { return Links(*NewNode).IsLinked(ListNb); }
    static constexpr U32 GetListNb() { return LISTNB; }

    // Neighbours of an element in this list's slot (null at the ends).
    static T* GetNext(const T* Node) { return static_cast<T*>(Links(*Node).Next(LISTNB)); }
    static T* GetPrev(const T* Node) { return static_cast<T*>(Links(*Node).Prev(LISTNB)); }

    T* GetHead() const { return m_pHead; }
    T* GetTail() const { return m_pTail; }
    bool Empty() const { return m_pHead == nullptr; }

    void PushFront(T* NewNode)
    {
        if (m_pHead)
            InsertBefore(m_pHead, NewNode);
        else if (CanInsert(NewNode))
            m_pHead = m_pTail = NewNode;
    }

    void PushBack(T* NewNode)
    {
        if (m_pTail)
            InsertAfter(m_pTail, NewNode);
        else if (CanInsert(NewNode))
            m_pHead = m_pTail = NewNode;
    }

    void InsertBefore(T* Position, T* NewNode)
    {
        if (!CanInsert(NewNode) || !VIMBLE_VERIFY(IsListMember(Position)))
            return;
        T* const previous = GetPrev(Position);
        SetNext(NewNode, Position);
        SetPrev(NewNode, previous);
        SetPrev(Position, NewNode);
        if (previous)
            SetNext(previous, NewNode);
        else
            m_pHead = NewNode;
    }

    void InsertAfter(T* Position, T* NewNode)
    {
        if (!CanInsert(NewNode) || !VIMBLE_VERIFY(IsListMember(Position)))
            return;
        T* const next = GetNext(Position);
        SetPrev(NewNode, Position);
        SetNext(NewNode, next);
        SetNext(Position, NewNode);
        if (next)
            SetPrev(next, NewNode);
        else
            m_pTail = NewNode;
    }

    void Remove(T* Node)
    {
        if (!VIMBLE_VERIFY(IsListMember(Node)))
            return;
        Unlink(Node);
    }

    // The first element, unlinked; null when the list is empty.
    T* PopFront()
    {
        T* const first = m_pHead;
        if (first)
            Unlink(first);
        return first;
    }

    void MoveToBack(T* Node)
    {
        if (!VIMBLE_VERIFY(IsListMember(Node)) || Node == m_pTail)
            return;
        Unlink(Node);
        // Node was not the tail, so the list still has a tail to append to.
        SetPrev(Node, m_pTail);
        SetNext(m_pTail, Node);
        m_pTail = Node;
    }

    // Linear search from the head.
    bool Contains(const T* Node) const
    {
        for (const T* element = m_pHead; element; element = GetNext(element))
        {
            if (element == Node)
                return true;
        }
        return false;
    }

    // Unlinks every element; none is destroyed.
    void RemoveAll()
    {
        while (PopFront())
        {
        }
    }

private:
    // The element's link block; deducing NBLIST here also checks the slot.
    template <U32 NBLIST> static DListNode<NBLIST>& Links(DListNode<NBLIST>& Node)
    {
        static_assert(LISTNB < NBLIST, "the list's slot is not one of the element's link slots");
        return Node;
    }

    template <U32 NBLIST> static const DListNode<NBLIST>& Links(const DListNode<NBLIST>& Node)
    {
        static_assert(LISTNB < NBLIST, "the list's slot is not one of the element's link slots");
        return Node;
    }

    static void SetNext(T* Node, T* Next) { Links(*Node).Next(LISTNB) = Next; }
    static void SetPrev(T* Node, T* Prev) { Links(*Node).Prev(LISTNB) = Prev; }

    // A linked element is already on a list of this slot; so is the only
    // element of this list, whose links are null.
    bool CanInsert(const T* NewNode) const
    {
        return VIMBLE_VERIFY(NewNode) && VIMBLE_VERIFY(!IsLinked(NewNode, LISTNB)) && VIMBLE_VERIFY(NewNode != m_pHead);
    }

    // Constant-time membership test: an element without predecessor must be the
    // head and one without successor the tail. It rejects unlinked elements and
    // the ends of other lists of this slot, whose unlinking would corrupt them.
    bool IsListMember(const T* Node) const
    {
        return Node && (GetPrev(Node) || Node == m_pHead) && (GetNext(Node) || Node == m_pTail);
    }

    void Unlink(T* Node)
    {
        T* const previous = GetPrev(Node);
        T* const next = GetNext(Node);
        if (previous)
            SetNext(previous, next);
        else
            m_pHead = next;
        if (next)
            SetPrev(next, previous);
        else
            m_pTail = previous;
        Links(*Node).Init(LISTNB);
    }

    T* m_pHead = nullptr;
    T* m_pTail = nullptr;
};
} // namespace Vimble
