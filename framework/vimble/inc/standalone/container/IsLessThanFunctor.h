// The key order of the ordered maps and sets: the key type's less-than (Less,
// which types with an ordering of their own specialise), and for pointers the
// order of their addresses. Stateless.
#pragma once

#include "standalone/container/Less.h"

#include <functional>
#include <type_traits>

namespace Vimble
{
template <class T> struct IsLessThanFunctor
{
    bool operator()(const T& lhs, const T& rhs) const
    {
        if constexpr (std::is_pointer_v<T>)
            return std::less<T>()(lhs, rhs);
        else
            return Less<T>()(lhs, rhs);
    }
};
} // namespace Vimble
