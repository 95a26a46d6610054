// Byte-order conversion: swaps of single values and arrays in place, and the
// swap of a whole record described by a format of (count, kind) pairs. Used by
// loaders of data written on machines of the other byte order; any thread.
#pragma once

#include "vimble/core/Types.h"

#include <bit>
#include <type_traits>

namespace Vimble::Endian
{
// Kinds of a format pair (count, kind); a pair with count 0 ends a format.
enum FormatKind : U32
{
    FormatGroup = 0,  // repeat the pairs that follow, up to their end pair, count times
    FormatSkip = 1,   // skip count bytes
    FormatSwap16 = 2, // swap count 16-bit values
    FormatSwap32 = 4, // swap count 32-bit values
    FormatSwap64 = 8, // swap count 64-bit values
};

void Swap16(U16& value);
void Swap32(U32& value);
void Swap64(U64& value);

// value with its bytes in reverse order: integers and floats of 2, 4 and 8
// bytes; a 1-byte value comes back as it is.
template <class T> T Reversed(T value)
{
    static_assert(std::is_trivially_copyable_v<T>, "only plain values have a byte order");
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "no swap of that width");
    if constexpr (sizeof(T) == 1)
    {
        return value;
    }
    else
    {
        using Bits = std::conditional_t<sizeof(T) == 2, U16, std::conditional_t<sizeof(T) == 4, U32, U64>>;
        Bits bits = std::bit_cast<Bits>(value);
        if constexpr (sizeof(T) == 2)
            Swap16(bits);
        else if constexpr (sizeof(T) == 4)
            Swap32(bits);
        else
            Swap64(bits);
        return std::bit_cast<T>(bits);
    }
}

// Swap count values in place.
void Swap16Array(U16* values, U32 count);
void Swap32Array(U32* values, U32 count);

// Swaps the record at pDataToSwap as pDataFormat describes. Returns the data
// pointer past everything handled (where an invalid kind stopped the walk).
U8* SwapByFormat(void* pDataToSwap, const U32* pDataFormat);
} // namespace Vimble::Endian
