// The framework's chained hash map: SacHashMap over the memory system with a
// bucket count fixed at construction (37 by default), its nodes tagged
// "Vimble::VimbleHashMapItem" unless told otherwise. Owned by one thread at a
// time.
#pragma once

#include "standalone/container/SacHashMap.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class Key, class Value, class Hash = SacHashFunctor<Key>>
class VimbleHashMap : public SacHashMap<Key, Value, Hash, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacHashMap<Key, Value, Hash, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleHashMapItem";

    // A bucket count of 0 is reported with "Hash size can't be 0".
    explicit VimbleHashMap(U32 bucketCount = Base::DefaultBucketCount, const char* tag = DefaultTag)
        : Base(bucketCount, tag)
    {
    }
};
} // namespace Vimble
