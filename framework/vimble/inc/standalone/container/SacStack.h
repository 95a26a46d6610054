// The stack: an object-policy vector (BaseSacVector) used at its end, growing
// by the capacity rule. A copy holds "Vimble::SacStackItem". Owned by one
// thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacVector.h"

namespace Vimble
{
template <class T, class Interface, class Marker = TagMarker<1>> class SacStack
{
    using Vector = BaseSacVector<T, Interface, Marker, SacObjectElements>;

public:
    static constexpr const char* CopyTag = "Vimble::SacStackItem";

    explicit SacStack(const char* tag = CopyTag)
        : m_Vector(tag)
    {
    }
    // Shares the other's allocator and copies its elements.
    SacStack(const SacStack& other)
        : m_Vector(CopyTag)
    {
        m_Vector.GetInterface() = other.m_Vector.GetInterface();
        m_Vector = other.m_Vector;
    }
    SacStack& operator=(const SacStack& other) = default;

    void Push(const T& value) { m_Vector.PushBack(value); }
    // False when the stack is empty.
    bool Pop() { return m_Vector.PopBack(); }
    // The last element pushed; an empty stack is reported.
    T& Top() { return m_Vector.Back(); }
    const T& Top() const { return m_Vector.Back(); }

    // Index 0 is the bottom. A bad index is reported and answers a spare element.
    T& operator[](U32 index) { return m_Vector[index]; }
    const T& operator[](U32 index) const { return m_Vector[index]; }

    U32 Size() const { return m_Vector.Size(); }
    bool IsEmpty() const { return m_Vector.IsEmpty(); }
    U32 GetCapacity() const { return m_Vector.GetCapacity(); }
    // Destroys the elements; the block stays.
    void Clear() { m_Vector.Clear(); }

    Interface& GetInterface() { return m_Vector.GetInterface(); }
    const char* GetTag() const { return m_Vector.GetTag(); }
    void SetTag(const char* tag) { m_Vector.SetTag(tag); }

private:
    Vector m_Vector;
};
} // namespace Vimble
