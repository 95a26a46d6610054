// The capacity rule of the growable vectors and the stack: a request for n
// elements keeps a capacity that holds n, and a non-exact request grows by at
// least half, so reallocations stay logarithmic in the final size.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// The capacity after a growth request for required elements. Never below
// required; capacity + capacity / 2 is capped at the largest count.
constexpr U32 ContainerGrowCapacity(U32 capacity, U32 required, bool exact)
{
    if (capacity >= required)
        return capacity;
    if (exact)
        return required;
    const U64 grown = U64{capacity} + capacity / 2;
    const U64 capped = grown > 0xFFFFFFFFu ? 0xFFFFFFFFu : grown;
    return capped > required ? static_cast<U32>(capped) : required;
}
} // namespace Vimble
