// The bucket choice of the hash maps: a key and the bucket count give a bucket
// index. Integer, enumeration and pointer keys count as their value taken as
// an unsigned 32-bit number; wide texts hash their bytes (two per character)
// with SuperFastHash. Stateless.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/math/Hash.h"

#include <cstdint>
#include <type_traits>

namespace Vimble
{
template <class Key> struct SacHashFunctor
{
    static_assert(std::is_integral_v<Key> || std::is_enum_v<Key> || std::is_pointer_v<Key>,
                  "keys of other types bring a hash functor of their own");

    U32 operator()(const Key& key, U32 bucketCount) const
    {
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<U32>(reinterpret_cast<std::uintptr_t>(key)) % bucketCount;
        else
            return static_cast<U32>(key) % bucketCount;
    }
};

// Zero-terminated wide texts; null hashes as the empty text.
template <> struct SacHashFunctor<const WChar*>
{
    U32 operator()(const WChar* key, U32 bucketCount) const
    {
        U32 length = 0;
        while (key != nullptr && key[length] != 0)
            ++length;
        return SuperFastHash(key, length * static_cast<U32>(sizeof(WChar))) % bucketCount;
    }
};
} // namespace Vimble
