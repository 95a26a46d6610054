// The owning ordered container under every map, multimap and set: each
// element lives in a node of the red-black tree (SacRBTree), allocated through
// the container interface with the held tag or "Vimble::SacTreeNode". KeyOf
// gives an element's key and Less orders keys. A copy reproduces the source's
// shape and colours and holds "Vimble::SacRBTreeItem". Owned by one thread at
// a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"
#include "standalone/container/VimblePair.h"
#include "vimble/container/SacRBTree.h"

#include <new>
#include <type_traits>

namespace Vimble
{
// Key extractors: a set's element is its key, a map's element is a pair whose
// first member is the key.
struct SacIdentityKey
{
    template <class T> const T& operator()(const T& element) const { return element; }
};
struct SacPairFirstKey
{
    template <class Pair> const auto& operator()(const Pair& element) const { return element.m_First; }
};

// Layout: the tree's header and count (base), then the interface and the tag.
template <class T, class KeyOf, class Less, class Interface, class Marker = TagMarker<1>>
class BaseSacRBTree : private SacRBTree
{
    using Node = SacRBTree::Node<T>;

    template <class Element> class BasicIterator
    {
    public:
        BasicIterator() = default;
        explicit BasicIterator(NodeBase* node)
            : m_pNode(node)
        {
        }
        // A const iterator from a writable one.
        template <class Other, class = std::enable_if_t<std::is_const_v<Element> && !std::is_const_v<Other>>>
        BasicIterator(const BasicIterator<Other>& other)
            : m_pNode(other.GetNode())
        {
        }

        // The end position holds no element: reported, and a spare answered.
        Element& operator*() const
        {
            if (!CheckElement())
                return ContainerSpareElement<std::remove_const_t<Element>>();
            return Node::ValueOf(m_pNode);
        }
        Element* operator->() const { return &**this; }

        // Stepping past the end is reported and stays at the end.
        BasicIterator& operator++()
        {
            if (CheckElement())
                m_pNode = SacRBTree::Increment(m_pNode);
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator previous = *this;
            ++*this;
            return previous;
        }
        // Back from the end gives the last element, back from the first the end.
        BasicIterator& operator--()
        {
            Interface::Assert(m_pNode != nullptr, "Invalid node");
            if (m_pNode != nullptr)
                m_pNode = SacRBTree::Decrement(m_pNode);
            return *this;
        }
        BasicIterator operator--(int)
        {
            BasicIterator previous = *this;
            --*this;
            return previous;
        }

        bool operator==(const BasicIterator& other) const = default;

        NodeBase* GetNode() const { return m_pNode; }

    private:
        bool CheckElement() const
        {
            const bool holdsElement = m_pNode != nullptr && !SacRBTree::IsHeader(m_pNode);
            Interface::Assert(holdsElement, "Invalid node");
            return holdsElement;
        }

        NodeBase* m_pNode = nullptr;
    };

public:
    // A set's elements are stored const; its ValueType is the plain key.
    using ValueType = std::remove_const_t<T>;
    using KeyType = std::remove_cvref_t<decltype(KeyOf()(std::declval<const T&>()))>;
    using Iterator = BasicIterator<T>;
    using ConstIterator = BasicIterator<const T>;
    // The element's position, and whether it was inserted.
    using InsertResult = VimblePair<Iterator, bool>;

    static constexpr const char* NodeTag = "Vimble::SacTreeNode";
    static constexpr const char* CopyTag = "Vimble::SacRBTreeItem";

    explicit BaseSacRBTree(const char* tag = nullptr)
        : m_Tag(tag)
    {
    }

    // Shares the other's allocator; holds CopyTag, not the other's tag.
    BaseSacRBTree(const BaseSacRBTree& other)
        : SacRBTree()
        , m_Interface(other.m_Interface)
        , m_Tag(CopyTag)
    {
        *this = other;
    }

    ~BaseSacRBTree() { Clear(); }

    // Builds the copy before letting the old elements go, so a node that cannot
    // be allocated is reported and leaves this tree as it was.
    BaseSacRBTree& operator=(const BaseSacRBTree& other)
    {
        if (this == &other)
            return *this;
        SacRBTree copy;
        const auto clone = [this](const NodeBase& source) { return CloneNode(source); };
        const auto destroy = [this](NodeBase* node) { DestroyNode(node); };
        if (!copy.Assign(other, clone, destroy))
            return *this;
        Clear();
        Adopt(copy);
        return *this;
    }

    using SacRBTree::Empty;
    using SacRBTree::Size;

    Iterator Begin() { return Iterator(GetLeftmost()); }
    Iterator End() { return Iterator(GetHeader()); }
    ConstIterator Begin() const { return ConstIterator(GetLeftmost()); }
    ConstIterator End() const { return ConstIterator(const_cast<NodeBase*>(GetHeader())); }

    // The first element with the key, or End.
    Iterator Find(const KeyType& key) { return Iterator(SacRBTree::Find<T>(key, KeyOf(), Less())); }
    ConstIterator Find(const KeyType& key) const { return ConstIterator(SacRBTree::Find<T>(key, KeyOf(), Less())); }

    // The first element whose key is not less than key, and the first whose
    // key is greater: the elements with the key lie between the two.
    Iterator LowerBound(const KeyType& key) { return Iterator(SacRBTree::LowerBound<T>(key, KeyOf(), Less())); }
    Iterator UpperBound(const KeyType& key) { return Iterator(SacRBTree::UpperBound<T>(key, KeyOf(), Less())); }
    ConstIterator LowerBound(const KeyType& key) const
    {
        return ConstIterator(SacRBTree::LowerBound<T>(key, KeyOf(), Less()));
    }
    ConstIterator UpperBound(const KeyType& key) const
    {
        return ConstIterator(SacRBTree::UpperBound<T>(key, KeyOf(), Less()));
    }

    // Removes the element at position and answers the one after it. End holds
    // nothing to remove and answers End; a position of no element of this tree
    // is reported and changes nothing.
    Iterator Erase(ConstIterator position)
    {
        NodeBase* const node = position.GetNode();
        if (node == GetHeader())
            return End();
        const bool owned = Contains(node);
        Interface::Assert(owned, "Invalid node");
        if (!owned)
            return End();
        NodeBase* const next = Increment(node);
        RebalanceForErase(node, m_Header);
        --m_Count;
        DestroyNode(node);
        return Iterator(next);
    }

    // Removes every element with the key; answers how many there were.
    U32 Erase(const KeyType& key)
    {
        U32 erased = 0;
        const Iterator last = UpperBound(key);
        for (Iterator position = LowerBound(key); position != last; ++erased)
            position = Erase(position);
        return erased;
    }

    // Frees every node (left subtree, node, right subtree) without rebalancing.
    void Clear()
    {
        SacRBTree::Clear([this](NodeBase* node) { DestroyNode(node); });
    }

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

protected:
    // A copy of value in a new node, placed before equal keys are met (a
    // present key refuses it) or after them (multi).
    InsertResult InsertUnique(const T& value)
    {
        const InsertPosition position = GetInsertUniquePosition<T>(KeyOf()(value), KeyOf(), Less());
        if (position.m_pExisting != nullptr)
            return {Iterator(position.m_pExisting), false};
        NodeBase* const node = LinkNewNode(value, position);
        return {node != nullptr ? Iterator(node) : End(), node != nullptr};
    }

    // End when no node could be allocated.
    Iterator InsertMulti(const T& value)
    {
        const InsertPosition position = GetInsertMultiPosition<T>(KeyOf()(value), KeyOf(), Less());
        NodeBase* const node = LinkNewNode(value, position);
        return node != nullptr ? Iterator(node) : End();
    }

private:
    NodeBase* LinkNewNode(const T& value, const InsertPosition& position)
    {
        Node* const node = AllocateNode();
        if (node == nullptr)
            return nullptr;
        ::new (static_cast<void*>(node)) Node(value);
        if (!InsertAndRebalance(node, position.m_pParent, position.m_InsertLeft))
        {
            DestroyNode(node);
            return nullptr;
        }
        return node;
    }

    NodeBase* CloneNode(const NodeBase& source)
    {
        Node* const node = AllocateNode();
        if (node == nullptr)
            return nullptr;
        return ::new (static_cast<void*>(node)) Node(static_cast<const Node&>(source));
    }

    Node* AllocateNode()
    {
        Node* const node = m_Interface.template Allocate<Node>(1, this, m_Tag.GetOr(NodeTag));
        Interface::Assert(node != nullptr, "Allocation failed");
        return node;
    }

    void DestroyNode(NodeBase* base)
    {
        Node* const node = static_cast<Node*>(base);
        node->~Node();
        m_Interface.Free(node);
    }

    // Takes over the nodes of an empty-headed scratch tree; this tree is empty.
    void Adopt(SacRBTree& source)
    {
        NodeBase* const root = source.GetRoot();
        if (root == nullptr)
            return;
        m_Header.m_pParent = root;
        m_Header.m_pLeft = source.GetLeftmost();
        m_Header.m_pRight = source.GetRightmost();
        root->m_pParent = &m_Header;
        m_Count = source.Size();
        source.InitHeader();
    }

    [[no_unique_address]] Interface m_Interface;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
