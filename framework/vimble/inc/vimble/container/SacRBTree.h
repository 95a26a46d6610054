// Red-black tree under every ordered map, multimap and set: the header node
// (end position; links to root, leftmost and rightmost), the element count,
// node steps and rebalancing. Containers built on it allocate and free the
// nodes; lookups, placement, copy and clearing are templates over their
// element, key and comparison. No allocation, no lock: owners serialise use.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class SacRBTree
{
public:
    static constexpr U32 Red = 0;
    static constexpr U32 Black = 1;

    struct NodeBase
    {
        NodeBase() = default;
        // A copy takes the colour only: links belong to the tree holding the node.
        NodeBase(const NodeBase& other) : m_Colour(other.m_Colour) {}
        NodeBase& operator=(const NodeBase&) = delete;

        NodeBase* m_pLeft = nullptr;
        NodeBase* m_pRight = nullptr;
        NodeBase* m_pParent = nullptr; // the root's parent is the header
        U32 m_Colour = Black;
    };

    // A node of a container: the links followed by the stored element.
    template <typename T> struct Node : NodeBase
    {
        explicit Node(const T& value) : m_Value(value) {}
        Node(const Node& other) : NodeBase(other), m_Value(other.m_Value) {}
        Node& operator=(const Node&) = delete;

        static T& ValueOf(NodeBase* node) { return static_cast<Node*>(node)->m_Value; }
        static const T& ValueOf(const NodeBase* node) { return static_cast<const Node*>(node)->m_Value; }

        T m_Value;
    };

    // Where a new element goes: below m_pParent on the side m_InsertLeft names,
    // or nowhere when a unique insertion met its key at m_pExisting.
    struct InsertPosition
    {
        NodeBase* m_pParent;
        bool m_InsertLeft;
        NodeBase* m_pExisting;
    };

    SacRBTree() { InitHeader(); }
    // The header points into the object itself: containers copy with Assign.
    SacRBTree(const SacRBTree&) = delete;
    SacRBTree& operator=(const SacRBTree&) = delete;

    // Empty tree: no root, leftmost and rightmost are the header, count 0.
    void InitHeader();

    U32 Size() const { return m_Count; }
    bool Empty() const { return m_Header.m_pParent == nullptr; }

    NodeBase* GetHeader() { return &m_Header; }
    const NodeBase* GetHeader() const { return &m_Header; }
    NodeBase* GetRoot() const { return m_Header.m_pParent; }
    NodeBase* GetLeftmost() const { return m_Header.m_pLeft; }
    NodeBase* GetRightmost() const { return m_Header.m_pRight; }

    // True for a header, the end position of its tree: the red node that is
    // its root's parent, or in an empty tree the red node linked to itself.
    static bool IsHeader(const NodeBase* node);

    // Lowest and highest node of a subtree; null for null.
    static NodeBase* Minimum(NodeBase* node);
    static NodeBase* Maximum(NodeBase* node);

    // In-order neighbours. A node without parent (the header of an empty tree)
    // steps to itself; stepping past the rightmost or before the leftmost node
    // gives the header, and stepping back from the header the rightmost node.
    static NodeBase* Increment(NodeBase* node);
    static NodeBase* Decrement(NodeBase* node);

    // Links an unlinked node below parent (left when the parent is the header),
    // restores the red-black rules and counts it. A node that is still linked,
    // or a place that is taken, is reported and nothing changes (false).
    bool InsertAndRebalance(NodeBase* node, NodeBase* parent, bool insertLeft);

    // Unlinks node from the tree of header, restores the rules and keeps root,
    // leftmost and rightmost current; returns node with its links cleared. A
    // node with two children trades places (and colours) with its successor.
    // Does not touch the count.
    static NodeBase* RebalanceForErase(NodeBase* node, NodeBase& header);

    // Takes node out of this tree and returns its successor; the caller then
    // destroys and frees it. The header stays (the end position has nothing to
    // take out); a node of no tree or of another one is reported and the tree
    // is left as it is (the header is returned).
    NodeBase* Unlink(NodeBase* node);

    // True when node is an element node of this tree (walks up to the header).
    bool Contains(const NodeBase* node) const;

    // Lookups over the elements of Node<T>: keyOf(element) gives the key and
    // less(a, b) orders keys. Positions are nodes; the header means none.
    template <typename T, typename KeyOf, typename Less, typename Key>
    NodeBase* LowerBound(const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        NodeBase* result = End();
        for (NodeBase* node = GetRoot(); node != nullptr;)
        {
            if (!less(KeyOfNode<T>(node, keyOf), key))
            {
                result = node;
                node = node->m_pLeft;
            }
            else
            {
                node = node->m_pRight;
            }
        }
        return result;
    }

    template <typename T, typename KeyOf, typename Less, typename Key>
    NodeBase* UpperBound(const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        NodeBase* result = End();
        for (NodeBase* node = GetRoot(); node != nullptr;)
        {
            if (less(key, KeyOfNode<T>(node, keyOf)))
            {
                result = node;
                node = node->m_pLeft;
            }
            else
            {
                node = node->m_pRight;
            }
        }
        return result;
    }

    // The first element with the key, or the header.
    template <typename T, typename KeyOf, typename Less, typename Key>
    NodeBase* Find(const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        NodeBase* found = LowerBound<T>(key, keyOf, less);
        if (found == End() || less(key, KeyOfNode<T>(found, keyOf)))
            return End();
        return found;
    }

    // Place of a new element with a key not yet present; m_pExisting is set
    // (and nothing is to be inserted) when the key is there.
    template <typename T, typename KeyOf, typename Less, typename Key>
    InsertPosition GetInsertUniquePosition(const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        NodeBase* parent = End();
        bool wentLeft = true;
        for (NodeBase* node = GetRoot(); node != nullptr;)
        {
            parent = node;
            wentLeft = less(key, KeyOfNode<T>(node, keyOf));
            node = wentLeft ? node->m_pLeft : node->m_pRight;
        }
        NodeBase* before = parent;
        if (wentLeft)
        {
            if (before == GetLeftmost())
                return Place<T>(parent, key, keyOf, less);
            before = Decrement(before);
        }
        if (less(KeyOfNode<T>(before, keyOf), key))
            return Place<T>(parent, key, keyOf, less);
        return {nullptr, false, before};
    }

    // Place of a new element that may share its key: after every element with
    // an equal key, so equal keys keep their insertion order.
    template <typename T, typename KeyOf, typename Less, typename Key>
    InsertPosition GetInsertMultiPosition(const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        NodeBase* parent = End();
        for (NodeBase* node = GetRoot(); node != nullptr;)
        {
            parent = node;
            node = less(key, KeyOfNode<T>(node, keyOf)) ? node->m_pLeft : node->m_pRight;
        }
        return Place<T>(parent, key, keyOf, less);
    }

    // Hands every node to destroy (left subtree, node, right subtree), then
    // empties the header. destroy(NodeBase*) destroys the element and frees it.
    template <typename Destroy> void Clear(Destroy&& destroy)
    {
        DestroySubtree(GetRoot(), destroy);
        InitHeader();
    }

    // Makes this tree a copy of other with the same shape and colours, without
    // rebalancing. clone(const NodeBase&) returns a new node holding a copy of
    // the element, or null when it cannot; then everything copied so far goes
    // to destroy, the tree is left empty and the result is false.
    template <typename Clone, typename Destroy> bool Assign(const SacRBTree& other, Clone&& clone, Destroy&& destroy)
    {
        if (&other == this)
            return true;
        Clear(destroy);
        if (other.Empty())
            return true;
        if (!CopySubtree(other.GetRoot(), &m_Header, m_Header.m_pParent, clone))
        {
            Clear(destroy);
            return false;
        }
        m_Header.m_pLeft = Minimum(GetRoot());
        m_Header.m_pRight = Maximum(GetRoot());
        m_Count = other.m_Count;
        return true;
    }

protected:
    NodeBase m_Header;
    U32 m_Count = 0;

private:
    // Lookups are const but hand out positions, as the containers' iterators do.
    NodeBase* End() const { return const_cast<NodeBase*>(&m_Header); }

    template <typename T, typename KeyOf> static decltype(auto) KeyOfNode(const NodeBase* node, const KeyOf& keyOf)
    {
        return keyOf(Node<T>::ValueOf(node));
    }

    // Left of the header (empty tree) or of a greater key, else right.
    template <typename T, typename KeyOf, typename Less, typename Key>
    InsertPosition Place(NodeBase* parent, const Key& key, const KeyOf& keyOf, const Less& less) const
    {
        const bool left = parent == End() || less(key, KeyOfNode<T>(parent, keyOf));
        return {parent, left, nullptr};
    }

    template <typename Destroy> static void DestroySubtree(NodeBase* node, Destroy& destroy)
    {
        while (node != nullptr)
        {
            DestroySubtree(node->m_pLeft, destroy);
            NodeBase* right = node->m_pRight;
            destroy(node);
            node = right;
        }
    }

    template <typename Clone> static NodeBase* CloneNode(const NodeBase* source, NodeBase* parent, Clone& clone)
    {
        NodeBase* copy = clone(*source);
        if (copy == nullptr)
            return nullptr;
        copy->m_pLeft = nullptr;
        copy->m_pRight = nullptr;
        copy->m_pParent = parent;
        copy->m_Colour = source->m_Colour;
        return copy;
    }

    // Copies the subtree of source into link, below parent: recursion on right
    // subtrees, a loop down the left spine. Each copy is linked at once, so a
    // failed clone leaves a partial copy that Clear can still reach.
    template <typename Clone>
    static bool CopySubtree(const NodeBase* source, NodeBase* parent, NodeBase*& link, Clone& clone)
    {
        NodeBase* top = CloneNode(source, parent, clone);
        if (top == nullptr)
            return false;
        link = top;
        if (source->m_pRight != nullptr && !CopySubtree(source->m_pRight, top, top->m_pRight, clone))
            return false;

        NodeBase* previous = top;
        for (const NodeBase* left = source->m_pLeft; left != nullptr; left = left->m_pLeft)
        {
            NodeBase* copy = CloneNode(left, previous, clone);
            if (copy == nullptr)
                return false;
            previous->m_pLeft = copy;
            if (left->m_pRight != nullptr && !CopySubtree(left->m_pRight, copy, copy->m_pRight, clone))
                return false;
            previous = copy;
        }
        return true;
    }
};
} // namespace Vimble
