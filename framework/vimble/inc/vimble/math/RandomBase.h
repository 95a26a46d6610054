// Range mapping over a uniform generator (UniformRandomGeneratorT): integer
// ranges and a unit float. Integer draws are computed in 32-bit two's
// complement exactly as duels and replays of both peers expect, wrap included.
// Thread safety is the generator's (its lock).
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class Generator> class RandomBase : public Generator
{
public:
    explicit RandomBase(S32 seed = 0)
        : Generator(seed)
    {
    }

    // In [low, high). low == high is reported and gives low without a draw.
    S32 RandInt(S32 low, S32 high)
    {
        VIMBLE_ASSERT(low < high);
        if (low == high)
            return low;
        return Offset(low, static_cast<S32>(static_cast<U32>(high) - static_cast<U32>(low)));
    }

    // In [low, high]. The full 32-bit range (a span that wraps to 0) gives low
    // without a draw.
    S32 RandIntInclusive(S32 low, S32 high)
    {
        VIMBLE_ASSERT(low <= high);
        const S32 span = static_cast<S32>(static_cast<U32>(high) - static_cast<U32>(low) + 1u);
        if (span == 0)
            return low;
        return Offset(low, span);
    }

    // In [0, 1]: the draw times 1e-9f, the product rounded once to F32.
    F32 RandFloat()
    {
        // 1e-9f is exactly 9007199 * 2^-53: the product is formed exactly in
        // 64 bits, rounded once by the conversion, then scaled exactly.
        static_assert(F32(9007199) * 0x1p-53f == 1e-9f);
        const F32 fResult = static_cast<F32>(static_cast<U64>(this->Next()) * 9007199u) * 0x1p-53f;
        VIMBLE_ASSERT(fResult >= 0.0f);
        VIMBLE_ASSERT(fResult <= 1.0f);
        return fResult;
    }

private:
    // low + Next() % span with a signed remainder, wrapping like 32-bit code.
    S32 Offset(S32 low, S32 span)
    {
        // Next() is never negative, so the remainder cannot overflow.
        const S32 remainder = this->Next() % span;
        return static_cast<S32>(static_cast<U32>(low) + static_cast<U32>(remainder));
    }
};
} // namespace Vimble
