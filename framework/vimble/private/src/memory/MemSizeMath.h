// Size arithmetic shared by the allocators. Everything is done in 64 bits so
// that rounding a 32-bit size up can never wrap; callers check the result
// against the 32-bit range they need.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble::MemSize
{
constexpr bool IsPowerOf2(U64 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// value rounded up to a multiple of alignment (a power of two).
constexpr U64 RoundUp(U64 value, U64 alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

// The largest page-aligned 32-bit size.
inline constexpr U64 MAX_PAGE_ALIGNED_SIZE = 0xFFFFF000u;
} // namespace Vimble::MemSize
