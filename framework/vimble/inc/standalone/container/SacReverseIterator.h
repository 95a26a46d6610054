// The reverse iterator of the array-backed containers: it steps downwards from
// the last element to one before the first. It keeps the address one past its
// element, so no pointer ever leaves the block. Plain value, no lock.
#pragma once

namespace Vimble
{
template <class T> class SacReverseIterator
{
public:
    SacReverseIterator() = default;
    // onePast: the address just after the element this iterator stands on.
    explicit SacReverseIterator(T* onePast)
        : m_pOnePast(onePast)
    {
    }

    T& operator*() const { return *(m_pOnePast - 1); }
    T* operator->() const { return m_pOnePast - 1; }

    SacReverseIterator& operator++()
    {
        --m_pOnePast;
        return *this;
    }
    SacReverseIterator operator++(int)
    {
        SacReverseIterator previous = *this;
        --m_pOnePast;
        return previous;
    }
    SacReverseIterator& operator--()
    {
        ++m_pOnePast;
        return *this;
    }
    SacReverseIterator operator--(int)
    {
        SacReverseIterator previous = *this;
        ++m_pOnePast;
        return previous;
    }

    bool operator==(const SacReverseIterator& other) const = default;

private:
    T* m_pOnePast = nullptr;
};
} // namespace Vimble
