// The iterator of the fixed-capacity containers: an element pointer that
// checks on dereference that it stands on an element, reporting "Invalid
// iterator" through the container interface when it holds none. Plain value.
#pragma once

#include "standalone/container/ContainerElement.h"

namespace Vimble
{
template <class T, class Interface> class SacStaticIterator
{
public:
    SacStaticIterator() = default;
    explicit SacStaticIterator(T* element)
        : m_pElement(element)
    {
    }

    // An iterator without an element is reported and answers a spare element.
    T& operator*() const
    {
        Interface::Assert(m_pElement != nullptr, "Invalid iterator");
        return m_pElement ? *m_pElement : ContainerSpareElement<std::remove_const_t<T>>();
    }
    T* operator->() const { return &**this; }

    SacStaticIterator& operator++()
    {
        ++m_pElement;
        return *this;
    }
    SacStaticIterator operator++(int)
    {
        SacStaticIterator previous = *this;
        ++m_pElement;
        return previous;
    }
    SacStaticIterator& operator--()
    {
        --m_pElement;
        return *this;
    }
    SacStaticIterator operator--(int)
    {
        SacStaticIterator previous = *this;
        --m_pElement;
        return previous;
    }

    bool operator==(const SacStaticIterator& other) const = default;

    // The element pointer, unchecked (null for an iterator without an element).
    T* GetPointer() const { return m_pElement; }

private:
    T* m_pElement = nullptr;
};
} // namespace Vimble
