// The chained hash map: a fixed number of buckets (37 unless told otherwise),
// each a singly linked chain of key-value nodes with the newest at its head.
// The bucket array ("Vimble::SacHashMap") is allocated at the first insertion
// and never grows: chains lengthen with the count. Nodes carry the held tag or
// "Vimble::HashMapItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"
#include "standalone/container/ContainerInterface.h"
#include "standalone/container/SacHashFunctor.h"
#include "standalone/container/SacHashKeyEqual.h"

#include <new>

namespace Vimble
{
template <class Key, class Value, class Hash = SacHashFunctor<Key>, class Interface = ContainerInterface,
          class Marker = TagMarker<1>>
class SacHashMap
{
    struct Node
    {
        Node(const Key& key, const Value& value, Node* next)
            : m_Key(key)
            , m_Value(value)
            , m_pNext(next)
        {
        }

        Key m_Key;
        Value m_Value;
        Node* m_pNext;
    };

public:
    static constexpr U32 DefaultBucketCount = 37;
    static constexpr const char* BucketTag = "Vimble::SacHashMap";
    static constexpr const char* NodeTag = "Vimble::HashMapItem";

    SacHashMap()
        : SacHashMap(DefaultBucketCount)
    {
    }

    // A bucket count of 0 is reported; the map then works with one bucket.
    explicit SacHashMap(U32 bucketCount, const char* tag = nullptr)
        : m_BucketCount(bucketCount != 0 ? bucketCount : 1)
        , m_Tag(tag)
    {
        Interface::Assert(bucketCount != 0, "Hash size can't be 0");
    }

    SacHashMap(const SacHashMap&) = delete;
    SacHashMap& operator=(const SacHashMap&) = delete;

    ~SacHashMap()
    {
        Clear();
        m_Interface.Free(m_ppBuckets);
    }

    // Stores a copy of key and value and answers the stored value. A present
    // key keeps its node and place in the chain; its key and value are copied
    // over. Null, with the map unchanged, when no memory could be had.
    Value* Set(const Key& key, const Value& value)
    {
        if (m_ppBuckets == nullptr && !AllocateBuckets())
            return nullptr;
        Node*& head = m_ppBuckets[BucketOf(key)];
        if (Node* const node = FindInChain(head, key))
        {
            Replace(node->m_Key, key);
            Replace(node->m_Value, value);
            return &node->m_Value;
        }
        Node* const block = m_Interface.template Allocate<Node>(1, this, m_Tag.GetOr(NodeTag));
        Interface::Assert(block != nullptr, "Allocation failed");
        if (block == nullptr)
            return nullptr;
        head = ::new (static_cast<void*>(block)) Node(key, value, head);
        ++m_Count;
        return &head->m_Value;
    }

    // The stored value of key, or null.
    Value* Find(const Key& key)
    {
        if (m_ppBuckets == nullptr)
            return nullptr;
        Node* const node = FindInChain(m_ppBuckets[BucketOf(key)], key);
        return node != nullptr ? &node->m_Value : nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<SacHashMap&>(*this).Find(key); }

    // Takes key out; false when it is absent.
    bool Remove(const Key& key)
    {
        if (m_ppBuckets == nullptr)
            return false;
        for (Node** link = &m_ppBuckets[BucketOf(key)]; *link != nullptr; link = &(*link)->m_pNext)
        {
            Node* const node = *link;
            if (SacHashKeyEqual<Key>()(node->m_Key, key))
            {
                *link = node->m_pNext;
                DestroyNode(node);
                --m_Count;
                return true;
            }
        }
        return false;
    }

    // Visits every entry as visit(key, value): buckets in index order, each
    // chain from its head (the newest entry first).
    template <class Visitor> void ForEach(Visitor&& visit)
    {
        if (m_ppBuckets == nullptr)
            return;
        for (U32 bucket = 0; bucket < m_BucketCount; ++bucket)
        {
            for (Node* node = m_ppBuckets[bucket]; node != nullptr; node = node->m_pNext)
                visit(static_cast<const Key&>(node->m_Key), node->m_Value);
        }
    }

    // Frees every node, bucket by bucket; the bucket array stays.
    void Clear()
    {
        if (m_ppBuckets == nullptr)
            return;
        for (U32 bucket = 0; bucket < m_BucketCount; ++bucket)
        {
            while (Node* const node = m_ppBuckets[bucket])
            {
                m_ppBuckets[bucket] = node->m_pNext;
                DestroyNode(node);
            }
        }
        m_Count = 0;
    }

    U32 Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    U32 GetBucketCount() const { return m_BucketCount; }

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

private:
    bool AllocateBuckets()
    {
        m_ppBuckets = m_Interface.template Allocate<Node*>(m_BucketCount, this, BucketTag);
        Interface::Assert(m_ppBuckets != nullptr, "Allocation failed");
        if (m_ppBuckets == nullptr)
            return false;
        for (U32 bucket = 0; bucket < m_BucketCount; ++bucket)
            m_ppBuckets[bucket] = nullptr;
        return true;
    }

    // A functor that answers past the buckets is reported and wrapped.
    U32 BucketOf(const Key& key) const
    {
        const U32 bucket = m_Hash(key, m_BucketCount);
        Interface::Assert(bucket < m_BucketCount, "Hash index out of range");
        return bucket < m_BucketCount ? bucket : bucket % m_BucketCount;
    }

    static Node* FindInChain(Node* node, const Key& key)
    {
        for (; node != nullptr; node = node->m_pNext)
        {
            if (SacHashKeyEqual<Key>()(node->m_Key, key))
                return node;
        }
        return nullptr;
    }

    // Rebuilds target as a copy of source (which may be target itself).
    template <class T> static void Replace(T& target, const T& source)
    {
        if (&target == &source)
            return;
        Destroy(&target);
        ConstructCopy(&target, source);
    }

    void DestroyNode(Node* node)
    {
        node->~Node();
        m_Interface.Free(node);
    }

    [[no_unique_address]] Interface m_Interface;
    [[no_unique_address]] Hash m_Hash;
    U32 m_Count = 0;
    U32 m_BucketCount;
    Node** m_ppBuckets = nullptr;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
