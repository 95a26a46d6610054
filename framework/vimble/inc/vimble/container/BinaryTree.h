// Intrusive binary search tree: elements carry their own links (BinaryTreeNode)
// and a key (GetKey); the tree holds only the root and never allocates. It is
// rebalanced on request, or after each insertion when its policy says so. The
// thread-local storage registry and the asynchronous device keep records in
// such trees under their own locks; the tree itself has none.
#pragma once

#include "vimble/container/BinaryTreeIterator.h"
#include "vimble/container/BinaryTreeNoBalancing.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace Vimble
{
// T derives from BinaryTreeNode<T, N> and has GetKey(); LISTNB is the link slot
// the tree uses. Less(a, b) is a < b and Greater(a, b) is b < a.
template <typename T, typename BalancePolicy = BinaryTreeNoBalancing, U32 LISTNB = 0, typename Less = std::less<>,
          typename Greater = std::greater<>>
class BinaryTree
{
public:
    using Element = T;
    using Key = std::remove_cvref_t<decltype(std::declval<const T&>().GetKey())>;
    using Iterator = BinaryTreeIterator<BinaryTree>;

    BinaryTree() = default;
    BinaryTree(const BinaryTree&) = delete;
    BinaryTree& operator=(const BinaryTree&) = delete;

    bool Empty() const { return m_pRoot == nullptr; }
    T* GetRoot() const { return m_pRoot; }

    static T* GetLeft(const T& node) { return LinksOf(node).template Left<LISTNB>(); }
    static T* GetRight(const T& node) { return LinksOf(node).template Right<LISTNB>(); }

    // Adds an element whose key is not in the tree yet, then runs the policy.
    void Insert(T& NewNode)
    {
        const Iterator slot = Find(NewNode.GetKey());
        if (!slot.Empty())
        {
            VIMBLE_ASSERT_MSG((Find(NewNode.GetKey())).Empty(), "Cannot add the same node twice!\n");
            return;
        }
        VIMBLE_ASSERT_MSG(IsDetached(NewNode), "The node is still in a tree or a node list");
        if (!IsDetached(NewNode))
            return;

        T* parent = slot.GetParent();
        if (parent == nullptr)
            m_pRoot = &NewNode;
        else if (Less{}(NewNode.GetKey(), parent->GetKey()))
            LeftLink(*parent) = &NewNode;
        else
            RightLink(*parent) = &NewNode;
        BalancePolicy::OnInsert(*this);
    }

    // Stands on the element with the key and its parent, or is Empty with the
    // parent under which the key would go.
    Iterator Find(const Key& key) const
    {
        Iterator it(*this);
        while (!it.Empty())
        {
            const auto& nodeKey = it.Get()->GetKey();
            if (Less{}(key, nodeKey))
                it.GoLeft();
            else if (Greater{}(key, nodeKey))
                it.GoRight();
            else
                break;
        }
        return it;
    }

    // Takes the element with the key out of the tree and clears its links. A
    // node with two children is replaced by its in-order predecessor.
    bool Remove(const Key& key, bool balance)
    {
        const Iterator found = Find(key);
        if (found.Empty())
            return false;

        T* node = found.Get();
        T*& link = LinkTo(found.GetParent(), node);
        T* left = LeftLink(*node);
        T* right = RightLink(*node);
        if (left != nullptr && right != nullptr)
        {
            T* predecessorParent = node;
            T* predecessor = left;
            while (RightLink(*predecessor) != nullptr)
            {
                predecessorParent = predecessor;
                predecessor = RightLink(*predecessor);
            }
            if (predecessorParent == node)
                left = LeftLink(*predecessor);
            else
                RightLink(*predecessorParent) = LeftLink(*predecessor);
            LeftLink(*predecessor) = left;
            RightLink(*predecessor) = right;
            link = predecessor;
        }
        else
        {
            link = left != nullptr ? left : right;
        }
        LinksOf(*node).Init(LISTNB);

        if (balance && !Empty())
            Balance();
        return true;
    }

    // Rotates until no node's subtrees differ in height by more than one. Each
    // round recomputes the heights, so this is meant for small trees.
    void Balance()
    {
        VIMBLE_ASSERT(!Empty());
        for (;;)
        {
            Unbalanced found;
            FindUnbalanced(m_pRoot, nullptr, found);
            if (found.m_pNode == nullptr)
                return;
            if (found.m_Difference > 1)
                RotateRight(found.m_pNode, found.m_pParent);
            else
                RotateLeft(found.m_pNode, found.m_pParent);
        }
    }

private:
    using Links = typename T::BinaryTreeNodeType;

    struct Unbalanced
    {
        T* m_pNode = nullptr;
        T* m_pParent = nullptr;
        S32 m_Difference = 0;
    };

    static Links& LinksOf(T& node) { return node; }
    static const Links& LinksOf(const T& node) { return node; }
    static T*& LeftLink(T& node) { return LinksOf(node).template Left<LISTNB>(); }
    static T*& RightLink(T& node) { return LinksOf(node).template Right<LISTNB>(); }
    static bool IsDetached(const T& node) { return LinksOf(node).template IsDetached<LISTNB>(); }

    // The link that holds child: the root, or the left or right link of parent.
    T*& LinkTo(T* parent, const T* child)
    {
        if (parent == nullptr)
            return m_pRoot;
        return LeftLink(*parent) == child ? LeftLink(*parent) : RightLink(*parent);
    }

    // -1 for an empty subtree.
    static S32 Height(T* node)
    {
        if (node == nullptr)
            return -1;
        return 1 + std::max(Height(LeftLink(*node)), Height(RightLink(*node)));
    }

    // Post-order walk returning subtree heights; stops at the first node whose
    // left and right heights differ by more than one.
    static S32 FindUnbalanced(T* node, T* parent, Unbalanced& found)
    {
        if (node == nullptr)
            return -1;
        const S32 left = FindUnbalanced(LeftLink(*node), node, found);
        if (found.m_pNode != nullptr)
            return 0;
        const S32 right = FindUnbalanced(RightLink(*node), node, found);
        if (found.m_pNode != nullptr)
            return 0;
        const S32 difference = left - right;
        if (difference > 1 || difference < -1)
        {
            found = {node, parent, difference};
            return 0;
        }
        return 1 + std::max(left, right);
    }

    // A right child that leans left is first rotated on its own (the double
    // rotation takes two rounds of Balance).
    void RotateLeft(T* node, T* parent)
    {
        T* right = RightLink(*node);
        if (Height(RightLink(*right)) < Height(LeftLink(*right)))
        {
            RotateRight(right, node);
            return;
        }
        T*& link = LinkTo(parent, node);
        RightLink(*node) = LeftLink(*right);
        LeftLink(*right) = node;
        link = right;
    }

    void RotateRight(T* node, T* parent)
    {
        T* left = LeftLink(*node);
        if (Height(LeftLink(*left)) < Height(RightLink(*left)))
        {
            RotateLeft(left, node);
            return;
        }
        T*& link = LinkTo(parent, node);
        LeftLink(*node) = RightLink(*left);
        RightLink(*left) = node;
        link = left;
    }

    T* m_pRoot = nullptr;
};
} // namespace Vimble
