// The growable array under every vector and stack of the program: one block
// from the container interface, grown by the capacity rule, with gaps opened
// and closed in place. Pointer elements are moved as bytes (raw policy), all
// others are copy-constructed and destroyed one by one (object policy). Owned
// by one thread at a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"
#include "standalone/container/ContainerGrowthPolicy.h"
#include "standalone/container/SacReverseIterator.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Vimble
{
// Element policies of BaseSacVector.
struct SacRawElements
{
};
struct SacObjectElements
{
};

// Raw for pointers, object for every other element type.
template <class T>
using SacElementPolicyOf = std::conditional_t<std::is_pointer_v<T>, SacRawElements, SacObjectElements>;

template <class T, class Interface, class Marker = TagMarker<1>, class Policy = SacElementPolicyOf<T>>
class BaseSacVector
{
    static constexpr bool IsRaw = std::is_same_v<Policy, SacRawElements>;
    static_assert(!IsRaw || std::is_trivially_copyable_v<T>, "the raw policy moves elements as bytes");

public:
    using ValueType = T;
    using Iterator = T*;
    using ConstIterator = const T*;
    using ReverseIterator = SacReverseIterator<T>;
    using ConstReverseIterator = SacReverseIterator<const T>;

    // Storage blocks carry the held tag or this one; so does every copy.
    static constexpr const char* StorageTag = "Vimble::BaseSacVectorItem";

    explicit BaseSacVector(const char* tag = nullptr)
        : m_Tag(tag)
    {
    }

    // Exactly n copies of value; no block when n is 0.
    BaseSacVector(U32 n, const T& value, const char* tag = nullptr)
        : m_Tag(tag)
    {
        if (n == 0 || !Grow(n, 0, true))
            return;
        for (U32 index = 0; index < n; ++index)
            Store(m_pData + index, value);
        m_Size = n;
    }

    // Shares the other's allocator; holds StorageTag, not the other's tag.
    BaseSacVector(const BaseSacVector& other)
        : m_Interface(other.m_Interface)
        , m_Tag(StorageTag)
    {
        *this = other;
    }

    ~BaseSacVector()
    {
        Clear();
        m_Interface.Free(m_pData);
    }

    BaseSacVector& operator=(const BaseSacVector& other)
    {
        if (this == &other)
            return *this;
        if (m_Capacity < other.m_Size)
        {
            T* const block = m_Interface.template Allocate<T>(other.m_Capacity, this, m_Tag.GetOr(StorageTag));
            Interface::Assert(block != nullptr, "Allocation failed");
            if (!block)
                return *this;
            CopyElements(block, other.m_pData, other.m_Size);
            Clear();
            m_Interface.Free(m_pData);
            m_pData = block;
            m_Capacity = other.m_Capacity;
        }
        else
        {
            Clear();
            CopyElements(m_pData, other.m_pData, other.m_Size);
        }
        m_Size = other.m_Size;
        return *this;
    }

    U32 Size() const { return m_Size; }
    U32 GetCapacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Size == 0; }

    Iterator Begin() { return m_pData; }
    Iterator End() { return m_pData + m_Size; }
    ConstIterator Begin() const { return m_pData; }
    ConstIterator End() const { return m_pData + m_Size; }
    ReverseIterator RBegin() { return ReverseIterator(End()); }
    ReverseIterator REnd() { return ReverseIterator(Begin()); }
    ConstReverseIterator RBegin() const { return ConstReverseIterator(End()); }
    ConstReverseIterator REnd() const { return ConstReverseIterator(Begin()); }

    // A bad index is reported and answers a spare default element.
    T& operator[](U32 index)
    {
        if (!CheckIndex(index))
            return ContainerSpareElement<T>();
        return m_pData[index];
    }
    const T& operator[](U32 index) const
    {
        if (!CheckIndex(index))
            return ContainerSpareElement<T>();
        return m_pData[index];
    }
    T& Back() { return (*this)[m_Size - 1]; }
    const T& Back() const { return (*this)[m_Size - 1]; }

    // Destroys the elements; the block stays.
    void Clear()
    {
        if constexpr (!IsRaw)
        {
            for (U32 index = 0; index < m_Size; ++index)
                Destroy(m_pData + index);
        }
        m_Size = 0;
    }

    // Room for n elements, by the capacity rule unless exact.
    bool Reserve(U32 n, bool exact = false) { return Grow(n, m_Size, exact); }

    // n elements: new ones are default (object) or zero (raw); the capacity
    // grows to exactly n. Resize(0) gives the block back.
    void Resize(U32 n)
    {
        if (n == 0)
        {
            Clear();
            m_Interface.Free(m_pData);
            m_pData = nullptr;
            m_Capacity = 0;
            return;
        }
        if (n == m_Size)
            return;
        if (n > m_Size)
        {
            if (!Grow(n, m_Size, true))
                return;
            if constexpr (IsRaw)
                std::memset(static_cast<void*>(m_pData + m_Size), 0, (n - m_Size) * sizeof(T));
            else
                ConstructDefaultRange(m_pData + m_Size, m_pData + n);
        }
        else
        {
            Shrink(n, n);
        }
        m_Size = n;
    }

    void PushBack(const T& value)
    {
        if (Aliases(value))
        {
            const T copy(value);
            PushBack(copy);
            return;
        }
        if (!CheckRoomFor(1) || !Grow(m_Size + 1, m_Size, false))
            return;
        Store(m_pData + m_Size, value);
        ++m_Size;
    }

    // False when empty; the block stays.
    bool PopBack()
    {
        if (m_Size == 0)
            return false;
        --m_Size;
        if constexpr (!IsRaw)
            Destroy(m_pData + m_Size);
        return true;
    }

    // count copies of value before position; answers the last one inserted,
    // or End when nothing was inserted (count 0, a bad position, no memory).
    Iterator Insert(Iterator position, U32 count, const T& value)
    {
        if (!IsWithin(position))
            return End();
        if (count == 0)
            return End();
        if (Aliases(value))
        {
            const T copy(value);
            return Insert(position, count, copy);
        }
        const U32 index = static_cast<U32>(position - m_pData);
        if (!CheckRoomFor(count) || !Grow(m_Size + count, index, false))
            return End();
        for (U32 offset = 0; offset < count; ++offset)
            Store(m_pData + index + offset, value);
        m_Size += count;
        return m_pData + index + count - 1;
    }
    Iterator Insert(Iterator position, const T& value) { return Insert(position, 1, value); }

    // Removes up to count elements from position (clipped at the end) and
    // answers the element that follows them. A bad position is reported.
    Iterator Erase(Iterator position, U32 count = 1)
    {
        if (!IsWithin(position))
            return End();
        const U32 index = static_cast<U32>(position - m_pData);
        if (count > m_Size - index)
            count = m_Size - index;
        Shrink(m_Size - count, index);
        m_Size -= count;
        return m_pData + index;
    }

    // Opens a gap of newSize - Size() elements at position: [position, Size())
    // ends at newSize. The size is left to the caller. False when nothing could
    // be opened (bad position, no memory).
    bool Grow(U32 newSize, U32 position, bool exact)
    {
        if constexpr (IsRaw)
            Interface::Assert(position <= m_Size,
                              "Starting position of Grow must be lower or equal to the container size");
        else
            Interface::Assert(position <= m_Size,
                              "Starting position of Grow() must be lower or equal to the container size");
        if (position > m_Size)
            return false;
        if (m_Capacity >= newSize && position == m_Size)
            return true;
        if (newSize <= m_Size)
            return true;
        const U32 gap = newSize - m_Size;
        if (m_Capacity >= newSize)
        {
            MoveTail(m_pData, position, gap);
            return true;
        }
        const U32 capacity = ContainerGrowCapacity(m_Capacity, newSize, exact);
        T* const block = m_Interface.template Allocate<T>(capacity, this, m_Tag.GetOr(StorageTag));
        Interface::Assert(block != nullptr, "Allocation failed");
        if (!block)
            return false;
        if constexpr (IsRaw)
        {
            if (position > 0)
                std::memcpy(block, m_pData, position * sizeof(T));
        }
        else
        {
            for (U32 index = 0; index < position; ++index)
            {
                ConstructCopy(block + index, m_pData[index]);
                Destroy(m_pData + index);
            }
        }
        MoveTail(block, position, gap);
        m_Interface.Free(m_pData);
        m_pData = block;
        m_Capacity = capacity;
        return true;
    }

    // Closes a gap of Size() - newSize elements at position, destroying them;
    // the block and the size are left as they are.
    void Shrink(U32 newSize, U32 position)
    {
        Interface::Assert(position <= m_Size,
                          "Starting position for Shrink() must be lower or equal to the container size");
        if (position > m_Size || newSize >= m_Size)
            return;
        const U32 removed = m_Size - newSize;
        Interface::Assert(removed <= m_Size - position, "Shrink() must not remove elements past the container end");
        if (removed > m_Size - position)
            return;
        if constexpr (IsRaw)
        {
            const U32 tail = m_Size - position - removed;
            if (tail > 0)
                std::memmove(static_cast<void*>(m_pData + position), m_pData + position + removed, tail * sizeof(T));
        }
        else
        {
            for (U32 index = position; index < position + removed; ++index)
                Destroy(m_pData + index);
            for (U32 index = position + removed; index < m_Size; ++index)
            {
                ConstructCopy(m_pData + index - removed, m_pData[index]);
                Destroy(m_pData + index);
            }
        }
    }

    Interface& GetInterface() { return m_Interface; }
    const Interface& GetInterface() const { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

private:
    bool CheckIndex(U32 index) const
    {
        Interface::Assert(m_Size != 0, "Container is empty");
        Interface::Assert(index < m_Size, "Index out of bound");
        return index < m_Size;
    }

    bool IsWithin(ConstIterator position) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(position);
        const bool within =
            address >= reinterpret_cast<std::uintptr_t>(Begin()) && address <= reinterpret_cast<std::uintptr_t>(End());
        Interface::Assert(within, "Must be within the vector");
        return within;
    }

    // True when value lives in this vector's block, where a growth would move it.
    bool Aliases(const T& value) const
    {
        if (!m_pData)
            return false;
        const auto address = reinterpret_cast<std::uintptr_t>(&value);
        return address >= reinterpret_cast<std::uintptr_t>(m_pData) &&
               address < reinterpret_cast<std::uintptr_t>(m_pData + m_Capacity);
    }

    // A size past 32 bits fits in no block.
    bool CheckRoomFor(U32 count) const
    {
        const bool fits = count <= 0xFFFFFFFFu - m_Size;
        Interface::Assert(fits, "Allocation failed");
        return fits;
    }

    static void Store(T* address, const T& value)
    {
        if constexpr (IsRaw)
            *address = value;
        else
            ConstructCopy(address, value);
    }

    static void CopyElements(T* target, const T* source, U32 count)
    {
        if constexpr (IsRaw)
        {
            if (count > 0)
                std::memcpy(static_cast<void*>(target), source, count * sizeof(T));
        }
        else
        {
            for (U32 index = 0; index < count; ++index)
                ConstructCopy(target + index, source[index]);
        }
    }

    // Moves [position, m_Size) of the current block to start gap elements
    // further in target (the current block or a new one), last element first.
    void MoveTail(T* target, U32 position, U32 gap)
    {
        const U32 tail = m_Size - position;
        if constexpr (IsRaw)
        {
            if (tail > 0)
                std::memmove(static_cast<void*>(target + position + gap), m_pData + position, tail * sizeof(T));
        }
        else
        {
            for (U32 index = m_Size; index-- > position;)
            {
                ConstructCopy(target + index + gap, m_pData[index]);
                Destroy(m_pData + index);
            }
        }
    }

    [[no_unique_address]] Interface m_Interface;
    U32 m_Capacity = 0;
    U32 m_Size = 0;
    T* m_pData = nullptr;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
