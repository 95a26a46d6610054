// An array sized once on the heap: empty until its one Resize, then of fixed
// size until it is destroyed. Storage comes from the container interface with
// the held tag or "Vimble::SacArray". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"

namespace Vimble
{
template <class T, class Interface, class Marker = TagMarker<1>> class SacArray
{
public:
    static constexpr const char* StorageTag = "Vimble::SacArray";
    // The tag every copy holds.
    static constexpr const char* CopyTag = "Vimble::SacArrayItem";

    explicit SacArray(const char* tag = nullptr)
        : m_Tag(tag)
    {
    }

    // Shares the other's allocator and copies its elements.
    SacArray(const SacArray& other)
        : m_Interface(other.m_Interface)
        , m_Tag(CopyTag)
    {
        *this = other;
    }

    ~SacArray() { Release(); }

    // An empty array takes the other's size; arrays of different sizes are
    // reported and left unchanged. Elements are assigned one by one.
    SacArray& operator=(const SacArray& other)
    {
        const U32 size = Size();
        const U32 otherSize = other.Size();
        const bool fits = size == 0 || size == otherSize;
        Interface::Assert(fits, "Empty container or containers are not of the same size");
        if (!fits || otherSize == 0)
            return *this;
        if (size == 0)
        {
            Resize(otherSize, other.m_pBegin[0]);
            if (Size() != otherSize)
                return *this;
        }
        for (U32 index = 0; index < otherSize; ++index)
            m_pBegin[index] = other.m_pBegin[index];
        return *this;
    }

    // Sizes the array once with n copies of value. A second call, a size of 0
    // and a failed allocation are reported and change nothing.
    void Resize(U32 n, const T& value)
    {
        Interface::Assert(m_pBegin == nullptr, nullptr);
        if (m_pBegin)
            return;
        Interface::Assert(n != 0, "Resize size must be > 0");
        if (n == 0)
            return;
        T* const block = m_Interface.template Allocate<T>(n, this, m_Tag.GetOr(StorageTag));
        Interface::Assert(block != nullptr, "Allocation failed");
        if (!block)
            return;
        for (U32 index = 0; index < n; ++index)
            ConstructCopy(block + index, value);
        m_pBegin = block;
        m_pEnd = block + n;
    }

    U32 Size() const { return m_pBegin ? static_cast<U32>(m_pEnd - m_pBegin) : 0; }

    // A bad index is reported and answers a spare default element.
    T& operator[](U32 index)
    {
        Interface::Assert(index < Size(), "Index is out of bound");
        return index < Size() ? m_pBegin[index] : ContainerSpareElement<T>();
    }
    const T& operator[](U32 index) const
    {
        Interface::Assert(index < Size(), "Index is out of bound");
        return index < Size() ? m_pBegin[index] : ContainerSpareElement<T>();
    }

    T* GetData()
    {
        Interface::Assert(m_pBegin && m_pEnd, "You must call resize before accessing the array");
        return m_pBegin;
    }
    const T* GetData() const
    {
        Interface::Assert(m_pBegin && m_pEnd, "You must call resize before accessing the array");
        return m_pBegin;
    }

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }
    void SetTag(const char* tag) { m_Tag.Set(tag); }

private:
    void Release()
    {
        for (T* element = m_pBegin; element != m_pEnd; ++element)
            Destroy(element);
        m_Interface.Free(m_pBegin);
        m_pBegin = nullptr;
        m_pEnd = nullptr;
    }

    [[no_unique_address]] Interface m_Interface;
    T* m_pBegin = nullptr;
    T* m_pEnd = nullptr;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};
} // namespace Vimble
