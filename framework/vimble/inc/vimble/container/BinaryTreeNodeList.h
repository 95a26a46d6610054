// First-in first-out list of unused binary-tree elements, chained through the
// left link of one slot, so records waiting to enter a BinaryTree need no
// extra storage (the thread-local storage registry keeps its preallocated
// records here). Never allocates; the owner serialises access.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <typename T, U32 LISTNB = 0> class BinaryTreeNodeList
{
public:
    BinaryTreeNodeList() = default;
    BinaryTreeNodeList(const BinaryTreeNodeList&) = delete;
    BinaryTreeNodeList& operator=(const BinaryTreeNodeList&) = delete;

    static bool IsLinked(const T& NewNode, U32 ListNb) { return LinksOf(NewNode).IsLinked(ListNb); }

    bool Empty() const { return m_pHead == nullptr; }
    T* GetHead() const { return m_pHead; }

    void PushBack(T& NewNode)
    {
        VIMBLE_ASSERT(!IsLinked(NewNode, LISTNB));
        if (IsLinked(NewNode, LISTNB))
            return;
        VIMBLE_ASSERT_MSG(IsDetached(NewNode) && &NewNode != m_pTail, "The node is still in a tree or a node list");
        if (!IsDetached(NewNode) || &NewNode == m_pTail)
            return;
        if (m_pTail != nullptr)
            LeftLink(*m_pTail) = &NewNode;
        else
            m_pHead = &NewNode;
        m_pTail = &NewNode;
    }

    // The oldest element with its slot cleared, or null when the list is empty.
    T* PopFront()
    {
        T* node = m_pHead;
        if (node == nullptr)
            return nullptr;
        m_pHead = LeftLink(*node);
        if (m_pHead == nullptr)
            m_pTail = nullptr;
        LinksOf(*node).Init(LISTNB);
        return node;
    }

    // Pops every element; none is destroyed.
    void RemoveAll()
    {
        while (PopFront() != nullptr)
        {
        }
    }

private:
    using Links = typename T::BinaryTreeNodeType;

    static Links& LinksOf(T& node) { return node; }
    static const Links& LinksOf(const T& node) { return node; }
    static T*& LeftLink(T& node) { return LinksOf(node).template Left<LISTNB>(); }
    static bool IsDetached(const T& node) { return LinksOf(node).template IsDetached<LISTNB>(); }

    T* m_pHead = nullptr;
    T* m_pTail = nullptr;
};
} // namespace Vimble
