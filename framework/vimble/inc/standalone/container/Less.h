// The default comparison of the sort and of ordered containers: the element
// type's less-than. Types with an ordering of their own specialise it (the
// framework string does). Stateless.
#pragma once

namespace Vimble
{
template <class T> struct Less
{
    bool operator()(const T& lhs, const T& rhs) const { return lhs < rhs; }
};
} // namespace Vimble
