// The pair of two values that maps store as their elements (the key first,
// the value second) and that insertions answer as a position and a flag.
// Built and copied member by member; a plain value, no lock.
#pragma once

namespace Vimble
{
template <class First, class Second> struct VimblePair
{
    VimblePair()
        : m_First()
        , m_Second()
    {
    }
    VimblePair(const First& first, const Second& second)
        : m_First(first)
        , m_Second(second)
    {
    }
    // From a pair of other member types, such as a map element from a pair of
    // a writable key and a value.
    template <class OtherFirst, class OtherSecond>
    VimblePair(const VimblePair<OtherFirst, OtherSecond>& other)
        : m_First(other.m_First)
        , m_Second(other.m_Second)
    {
    }

    bool operator==(const VimblePair&) const = default;

    First m_First;
    Second m_Second;
};
} // namespace Vimble
