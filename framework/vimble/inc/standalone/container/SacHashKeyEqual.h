// Key equality of the hash maps: the key type's ==, and for zero-terminated
// wide texts the same characters (the map keeps the pointer, not the text).
// Stateless.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
template <class Key> struct SacHashKeyEqual
{
    bool operator()(const Key& lhs, const Key& rhs) const { return lhs == rhs; }
};

// Null equals only null.
template <> struct SacHashKeyEqual<const WChar*>
{
    bool operator()(const WChar* lhs, const WChar* rhs) const
    {
        if (lhs == nullptr || rhs == nullptr)
            return lhs == rhs;
        for (; *lhs != 0 && *lhs == *rhs; ++lhs, ++rhs)
        {
        }
        return *lhs == *rhs;
    }
};
} // namespace Vimble
