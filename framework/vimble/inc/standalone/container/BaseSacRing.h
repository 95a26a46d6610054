// The ring buffer under the deque and the queue: elements live in the slots
// from head up to tail, wrapping at the capacity, with one slot always free so
// that head = tail means empty. Insertion at either end moves nothing; the ring
// grows by half of the slots it needs. Owned by one thread at a time; no lock.
// Tags names the fallback tags of growth (Tags::GrowTag) and copies (Tags::CopyTag).
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"

#include <cstdint>
#include <type_traits>

namespace Vimble
{
template <class T, class Interface, class Marker, class Tags> class BaseSacRing
{
    template <class Element> class BasicIterator
    {
        using Ring = std::conditional_t<std::is_const_v<Element>, const BaseSacRing, BaseSacRing>;

    public:
        BasicIterator() = default;
        BasicIterator(Ring* ring, U32 slot)
            : m_pRing(ring)
            , m_Slot(slot)
        {
        }

        Element& operator*() const { return m_pRing->m_pData[m_Slot]; }
        Element* operator->() const { return m_pRing->m_pData + m_Slot; }

        BasicIterator& operator++()
        {
            m_Slot = m_pRing->Wrap(U64{m_Slot} + 1);
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator previous = *this;
            ++*this;
            return previous;
        }
        BasicIterator& operator--()
        {
            m_Slot = m_pRing->Wrap(U64{m_Slot} + m_pRing->m_Capacity - 1);
            return *this;
        }
        BasicIterator operator--(int)
        {
            BasicIterator previous = *this;
            --*this;
            return previous;
        }

        bool operator==(const BasicIterator& other) const = default;

        U32 GetSlot() const { return m_Slot; }

    private:
        Ring* m_pRing = nullptr;
        U32 m_Slot = 0;
    };

public:
    using ValueType = T;
    using Iterator = BasicIterator<T>;
    using ConstIterator = BasicIterator<const T>;

    U32 Size() const { return m_Tail >= m_Head ? m_Tail - m_Head : m_Capacity + m_Tail - m_Head; }
    bool IsEmpty() const { return m_Head == m_Tail; }
    U32 GetCapacity() const { return m_Capacity; }

    Iterator Begin() { return Iterator(this, m_Head); }
    Iterator End() { return Iterator(this, m_Tail); }
    ConstIterator Begin() const { return ConstIterator(this, m_Head); }
    ConstIterator End() const { return ConstIterator(this, m_Tail); }

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

protected:
    explicit BaseSacRing(const char* tag)
        : m_Tag(tag)
    {
    }

    // Shares the other's allocator, holds Tags::CopyTag and keeps the other's slots.
    BaseSacRing(const BaseSacRing& other)
        : m_Interface(other.m_Interface)
        , m_Tag(Tags::CopyTag)
    {
        *this = other;
    }

    ~BaseSacRing() { Release(); }

    // Each element is copied into the same slot as in the other ring. Without
    // memory the ring ends empty.
    BaseSacRing& operator=(const BaseSacRing& other)
    {
        if (this == &other)
            return *this;
        Release();
        if (other.m_Capacity == 0)
            return *this;
        T* const block = m_Interface.template Allocate<T>(other.m_Capacity, this, m_Tag.GetOr(Tags::CopyTag));
        Interface::Assert(block != nullptr, "Allocation failed");
        if (!block)
            return *this;
        m_pData = block;
        m_Capacity = other.m_Capacity;
        m_Head = other.m_Head;
        m_Tail = other.m_Tail;
        for (U32 slot = m_Head; slot != m_Tail; slot = Wrap(U64{slot} + 1))
            ConstructCopy(m_pData + slot, other.m_pData[slot]);
        return *this;
    }

    // Room for n elements (n + 1 slots); a new ring has half as many slots again.
    bool Reserve(U32 n)
    {
        const U64 slots = U64{n} + 1;
        if (m_Capacity >= slots)
            return true;
        const U64 capacity = slots + slots / 2;
        T* const block = capacity > 0xFFFFFFFFu ? nullptr
                                                : m_Interface.template Allocate<T>(static_cast<U32>(capacity), this,
                                                                                   m_Tag.GetOr(Tags::GrowTag));
        Interface::Assert(block != nullptr, "Allocation failed");
        if (!block)
            return false;
        const U32 size = Size();
        for (U64 index = m_Head; index < U64{m_Head} + size; ++index)
        {
            T* const source = m_pData + Wrap(index);
            ConstructCopy(block + index % capacity, *source);
            Destroy(source);
        }
        m_Interface.Free(m_pData);
        m_pData = block;
        m_Capacity = static_cast<U32>(capacity);
        m_Tail = Wrap(U64{m_Head} + size);
        return true;
    }

    void PushBack(const T& value)
    {
        if (Aliases(value))
        {
            const T copy(value);
            PushBack(copy);
            return;
        }
        if (!Reserve(Size() + 1))
            return;
        ConstructCopy(m_pData + m_Tail, value);
        m_Tail = Wrap(U64{m_Tail} + 1);
    }

    // The new first element, or null without memory.
    T* PushFront(const T& value)
    {
        if (Aliases(value))
        {
            const T copy(value);
            return PushFront(copy);
        }
        if (!Reserve(Size() + 1))
            return nullptr;
        m_Head = (m_Head == 0 ? m_Capacity : m_Head) - 1;
        return ConstructCopy(m_pData + m_Head, value);
    }

    void Pop()
    {
        Interface::Assert(m_Head != m_Tail, "Container is empty");
        if (m_Head == m_Tail)
            return;
        Destroy(m_pData + m_Head);
        m_Head = Wrap(U64{m_Head} + 1);
    }

    // An empty ring is reported and answers a spare default element.
    T& Front()
    {
        Interface::Assert(m_Head != m_Tail, "Container is empty");
        return m_Head != m_Tail ? m_pData[m_Head] : ContainerSpareElement<T>();
    }

    // A bad index is reported and answers a spare default element.
    T& At(U32 index)
    {
        Interface::Assert(index < Size(), "Index is out of bound");
        return index < Size() ? m_pData[Wrap(U64{m_Head} + index)] : ContainerSpareElement<T>();
    }

    // Removes up to count elements from position (stopping at the end); later
    // elements move down in order. Answers the element after the removed ones.
    Iterator Erase(Iterator position, U32 count)
    {
        const U32 slot = position.GetSlot();
        if (slot == m_Tail)
            return End();
        const bool live = m_Capacity != 0 && slot < m_Capacity && Wrap(U64{slot} + m_Capacity - m_Head) < Size();
        Interface::Assert(live, "Invalid iterator");
        if (!live)
            return End();
        if (slot == m_Head)
        {
            for (U32 erased = 0; erased < count && m_Head != m_Tail; ++erased)
            {
                Destroy(m_pData + m_Head);
                m_Head = Wrap(U64{m_Head} + 1);
            }
            return Begin();
        }
        U32 erased = 0;
        U32 cursor = slot;
        for (; erased < count && cursor != m_Tail; ++erased)
        {
            Destroy(m_pData + cursor);
            cursor = Wrap(U64{cursor} + 1);
        }
        for (U32 target = slot; cursor != m_Tail; target = Wrap(U64{target} + 1), cursor = Wrap(U64{cursor} + 1))
        {
            ConstructCopy(m_pData + target, m_pData[cursor]);
            Destroy(m_pData + cursor);
        }
        m_Tail = Wrap(U64{m_Capacity} + m_Tail - erased);
        return Iterator(this, slot);
    }

private:
    // (index + capacity) modulo capacity; 0 while there is no ring.
    U32 Wrap(U64 index) const { return m_Capacity == 0 ? 0 : static_cast<U32>((index + m_Capacity) % m_Capacity); }

    // True when value lives in this ring's block, where a growth would move it.
    bool Aliases(const T& value) const
    {
        if (!m_pData)
            return false;
        const auto address = reinterpret_cast<std::uintptr_t>(&value);
        return address >= reinterpret_cast<std::uintptr_t>(m_pData) &&
               address < reinterpret_cast<std::uintptr_t>(m_pData + m_Capacity);
    }

    // Destroys the elements from head in ring order and gives the block back.
    void Release()
    {
        for (U32 slot = m_Head; slot != m_Tail; slot = Wrap(U64{slot} + 1))
            Destroy(m_pData + slot);
        m_Interface.Free(m_pData);
        m_pData = nullptr;
        m_Head = 0;
        m_Tail = 0;
        m_Capacity = 0;
    }

    [[no_unique_address]] Interface m_Interface;
    U32 m_Head = 0;
    U32 m_Tail = 0;
    T* m_pData = nullptr;
    U32 m_Capacity = 0;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
