// Link block of the intrusive binary tree: an element type derives from
// BinaryTreeNode<Element, NBLIST> and so carries a left and a right link per
// slot (all left links first, then all right links). The links point at whole
// elements. Used by BinaryTree and BinaryTreeNodeList; no allocation, no lock.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <typename T, U32 NBLIST = 1> class BinaryTreeNode
{
    static_assert(NBLIST >= 1, "a binary tree node needs at least one slot");

public:
    // Lets the containers reach this link block even when the element derives
    // from the link blocks of other containers as well.
    using BinaryTreeNodeType = BinaryTreeNode;
    static constexpr U32 SlotCount = NBLIST;

    BinaryTreeNode()
    {
        for (U32 slot = 0; slot < NBLIST; ++slot)
            Init(slot);
    }

    // A node is taken out of every tree before it is destroyed.
    ~BinaryTreeNode() { VIMBLE_ASSERT(!IsLinked()); }

    // Links belong to the containers holding the element; a copy starts unlinked.
    BinaryTreeNode(const BinaryTreeNode&) : BinaryTreeNode() {}
    BinaryTreeNode& operator=(const BinaryTreeNode&) { return *this; }

    void Init(U32 ListNb)
    {
        VIMBLE_ASSERT(ListNb < NBLIST);
        if (ListNb >= NBLIST)
            return;
        m_Left[ListNb] = nullptr;
        m_Right[ListNb] = nullptr;
    }

    // Linked means both links set: a leaf or a node with one child is not.
    bool IsLinked(U32 ListNb) const
    {
        VIMBLE_ASSERT(ListNb < NBLIST);
        if (ListNb >= NBLIST)
            return false;
        return m_Left[ListNb] != nullptr && m_Right[ListNb] != nullptr;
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

    // True when neither link of the slot is set. Every node that is free to be
    // inserted is; a leaf or the tail of a node list is as well.
    template <U32 ListNb> bool IsDetached() const { return m_Left[ListNb] == nullptr && m_Right[ListNb] == nullptr; }

    template <U32 ListNb> T*& Left()
    {
        static_assert(ListNb < NBLIST, "slot out of range");
        return m_Left[ListNb];
    }

    template <U32 ListNb> T* Left() const
    {
        static_assert(ListNb < NBLIST, "slot out of range");
        return m_Left[ListNb];
    }

    template <U32 ListNb> T*& Right()
    {
        static_assert(ListNb < NBLIST, "slot out of range");
        return m_Right[ListNb];
    }

    template <U32 ListNb> T* Right() const
    {
        static_assert(ListNb < NBLIST, "slot out of range");
        return m_Right[ListNb];
    }

private:
    T* m_Left[NBLIST];
    T* m_Right[NBLIST];
};
} // namespace Vimble
