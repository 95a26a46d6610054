// Forward iterator over an intrusive list, single (SList) or double (DList):
// walks from the head through the list's slot until it passes the tail. Reads
// the list only; the list must not change under it except by removing elements
// already passed.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class ListType> class ListIterator
{
public:
    using ElementType = typename ListType::ElementType;

    explicit ListIterator(const ListType& List) : m_pList(&List), m_pIndex(List.GetHead()) {}

    void Reset() { m_pIndex = m_pList->GetHead(); }

    // True once the walk has passed the tail (at once on an empty list).
    bool Empty() const { return m_pIndex == nullptr; }
    ElementType* Get() const { return m_pIndex; }

    ListIterator& operator++()
    {
        if (VIMBLE_VERIFY(this->m_pIndex))
            m_pIndex = ListType::GetNext(m_pIndex);
        return *this;
    }

    ListIterator operator++(int)
    {
        const ListIterator previous = *this;
        ++*this;
        return previous;
    }

    // Moves |Count| elements on, stopping at the end.
    void Advance(S32 Count)
    {
        if (!VIMBLE_VERIFY(this->m_pIndex))
            return;
        U32 steps = Count < 0 ? 0u - static_cast<U32>(Count) : static_cast<U32>(Count);
        for (; steps > 0 && m_pIndex; --steps)
            m_pIndex = ListType::GetNext(m_pIndex);
    }

private:
    const ListType* m_pList;
    ElementType* m_pIndex;
};
} // namespace Vimble
