// A vector of at most N elements kept inside the owning object. All N elements
// stay constructed whatever the size; PushBack assigns into the next one and
// answers false when the vector is full. Never allocates. Owned by one thread
// at a time; no lock.
#pragma once

#include "standalone/container/SacStaticArray.h"
#include "standalone/container/SacStaticIterator.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Vimble
{
template <class T, U32 N, class Interface> class SacStaticVector : public SacStaticArray<T, N, Interface>
{
    using Base = SacStaticArray<T, N, Interface>;
    using Base::m_Elements;

    template <class, U32, class> friend class SacStaticVector;

public:
    using Iterator = SacStaticIterator<T, Interface>;
    using ConstIterator = SacStaticIterator<const T, Interface>;

    static constexpr const char* DefaultTag = "Vimble::SacStaticVector";

    explicit SacStaticVector(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    SacStaticVector(const SacStaticVector& other) = default;

    SacStaticVector& operator=(const SacStaticVector& other) { return Assign(other); }

    // A vector of another capacity is reported and changes nothing.
    template <U32 M> SacStaticVector& operator=(const SacStaticVector<T, M, Interface>& other) { return Assign(other); }

    U32 Size() const { return m_Size; }

    // The elements stay constructed.
    void Clear() { m_Size = 0; }

    // False, and nothing changes, when the vector is full.
    bool PushBack(const T& value)
    {
        if (m_Size >= N)
            return false;
        m_Elements[m_Size] = value;
        ++m_Size;
        return true;
    }

    Iterator Begin() { return Iterator(m_Elements); }
    Iterator End() { return Iterator(m_Elements + m_Size); }
    ConstIterator Begin() const { return ConstIterator(m_Elements); }
    ConstIterator End() const { return ConstIterator(m_Elements + m_Size); }

    // Removes up to count elements from position (clipped at the end); the
    // following ones move down by assignment. Answers position.
    Iterator Erase(Iterator position, U32 count)
    {
        T* const element = position.GetPointer();
        Interface::Assert(element != nullptr, "Invalid iterator");
        if (!element)
            return End();
        const auto address = reinterpret_cast<std::uintptr_t>(element);
        const bool within = address >= reinterpret_cast<std::uintptr_t>(m_Elements) &&
                            address <= reinterpret_cast<std::uintptr_t>(m_Elements + m_Size);
        Interface::Assert(within, "Must be within the vector");
        if (!within)
            return End();
        const U32 index = static_cast<U32>(element - m_Elements);
        if (count > m_Size - index)
            count = m_Size - index;
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            const U32 tail = m_Size - index - count;
            if (tail > 0)
                std::memmove(static_cast<void*>(m_Elements + index), m_Elements + index + count, tail * sizeof(T));
        }
        else
        {
            for (U32 from = index + count; from < m_Size; ++from)
                m_Elements[from - count] = m_Elements[from];
        }
        m_Size -= count;
        return position;
    }

private:
    template <U32 M> SacStaticVector& Assign(const SacStaticVector<T, M, Interface>& other)
    {
        if (static_cast<const void*>(this) == static_cast<const void*>(&other))
            return *this;
        Interface::Assert(M == N, nullptr);
        if constexpr (M == N)
        {
            Clear();
            for (U32 index = 0; index < other.m_Size; ++index)
                m_Elements[index] = other.m_Elements[index];
            m_Size = other.m_Size;
        }
        return *this;
    }

    U32 m_Size = 0;
};
} // namespace Vimble
