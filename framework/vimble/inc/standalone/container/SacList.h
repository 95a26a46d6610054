// The owning doubly linked list: one node per element, allocated through the
// container interface with the held tag or "Vimble::SacListItem", on a circular
// chain closed by a sentinel inside the list object (End). Insertion and
// erasure are constant time. Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"

#include <type_traits>

namespace Vimble
{
template <class T, class Interface, class Marker = TagMarker<1>> class SacList
{
    struct NodeLinks
    {
        NodeLinks* m_pPrev;
        NodeLinks* m_pNext;
    };
    struct Node : NodeLinks
    {
        Node(NodeLinks* next, const T& value)
            : NodeLinks{next->m_pPrev, next}
            , m_Value(value)
        {
            next->m_pPrev->m_pNext = this;
            next->m_pPrev = this;
        }
        T m_Value;
    };

    template <class Element> class BasicIterator
    {
    public:
        BasicIterator() = default;
        explicit BasicIterator(NodeLinks* node)
            : m_pNode(node)
        {
        }
        // A const iterator from a writable one.
        template <class Other, class = std::enable_if_t<std::is_const_v<Element> && !std::is_const_v<Other>>>
        BasicIterator(const BasicIterator<Other>& other)
            : m_pNode(other.GetNode())
        {
        }

        Element& operator*() const { return static_cast<Node*>(m_pNode)->m_Value; }
        Element* operator->() const { return &static_cast<Node*>(m_pNode)->m_Value; }

        BasicIterator& operator++()
        {
            m_pNode = m_pNode->m_pNext;
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator previous = *this;
            m_pNode = m_pNode->m_pNext;
            return previous;
        }
        BasicIterator& operator--()
        {
            m_pNode = m_pNode->m_pPrev;
            return *this;
        }
        BasicIterator operator--(int)
        {
            BasicIterator previous = *this;
            m_pNode = m_pNode->m_pPrev;
            return previous;
        }

        bool operator==(const BasicIterator& other) const = default;

        NodeLinks* GetNode() const { return m_pNode; }

    private:
        NodeLinks* m_pNode = nullptr;
    };

public:
    using ValueType = T;
    using Iterator = BasicIterator<T>;
    using ConstIterator = BasicIterator<const T>;

    static constexpr const char* NodeTag = "Vimble::SacListItem";

    explicit SacList(const char* tag = nullptr)
        : m_Tag(tag)
    {
    }

    // Shares the other's allocator; holds NodeTag and copies the elements in order.
    SacList(const SacList& other)
        : m_Interface(other.m_Interface)
        , m_Tag(NodeTag)
    {
        *this = other;
    }

    ~SacList() { Clear(); }

    SacList& operator=(const SacList& other)
    {
        if (this == &other)
            return *this;
        Clear();
        for (ConstIterator it = other.Begin(); it != other.End(); ++it)
            PushBack(*it);
        return *this;
    }

    U32 Size() const { return m_Count; }
    bool Empty() const { return m_Head.m_pNext == &m_Head; }

    Iterator Begin() { return Iterator(m_Head.m_pNext); }
    Iterator End() { return Iterator(&m_Head); }
    ConstIterator Begin() const { return ConstIterator(m_Head.m_pNext); }
    ConstIterator End() const { return ConstIterator(const_cast<NodeLinks*>(&m_Head)); }

    // A copy of value before position; answers it, or End when no node could
    // be allocated or position holds no node (the list is unchanged).
    Iterator Insert(Iterator position, const T& value)
    {
        Interface::Assert(position.GetNode() != nullptr, "Invalid iterator");
        if (!position.GetNode())
            return End();
        Node* const node = m_Interface.template Allocate<Node>(1, this, m_Tag.GetOr(NodeTag));
        Interface::Assert(node != nullptr, "Allocation failed");
        if (!node)
            return End();
        ::new (static_cast<void*>(node)) Node(position.GetNode(), value);
        ++m_Count;
        return Iterator(node);
    }

    void PushBack(const T& value) { Insert(End(), value); }

    // False when the list is empty.
    bool PopBack()
    {
        if (m_Count == 0)
            return false;
        Erase(Iterator(m_Head.m_pPrev));
        return true;
    }

    // Removes the element at position and answers the one after it. End holds
    // no element: erasing it is reported and changes nothing.
    Iterator Erase(Iterator position)
    {
        NodeLinks* const links = position.GetNode();
        Interface::Assert(links != &m_Head && links != nullptr, "Invalid iterator");
        if (links == &m_Head || !links)
            return End();
        NodeLinks* const next = links->m_pNext;
        links->m_pPrev->m_pNext = next;
        next->m_pPrev = links->m_pPrev;
        FreeNode(static_cast<Node*>(links));
        --m_Count;
        return Iterator(next);
    }

    // n elements: copies of value are appended, or elements popped from the back.
    void Resize(U32 n, const T& value)
    {
        while (m_Count < n)
        {
            const U32 before = m_Count;
            PushBack(value);
            if (m_Count == before)
                return;
        }
        while (m_Count > n)
            PopBack();
    }

    void Clear()
    {
        NodeLinks* links = m_Head.m_pNext;
        while (links != &m_Head)
        {
            NodeLinks* const next = links->m_pNext;
            FreeNode(static_cast<Node*>(links));
            links = next;
        }
        m_Count = 0;
        m_Head.m_pPrev = &m_Head;
        m_Head.m_pNext = &m_Head;
    }

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

private:
    void FreeNode(Node* node)
    {
        node->~Node();
        m_Interface.Free(node);
    }

    [[no_unique_address]] Interface m_Interface;
    NodeLinks m_Head{&m_Head, &m_Head};
    U32 m_Count = 0;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
