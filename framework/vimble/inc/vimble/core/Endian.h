// Byte-order conversion: swaps of single values and arrays in place, and the
// swap of a whole record described by a format of (count, kind) pairs. Used by
// loaders of data written on machines of the other byte order; any thread.
#pragma once

#include "vimble/core/Types.h"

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

// Swap count values in place.
void Swap16Array(U16* values, U32 count);
void Swap32Array(U32* values, U32 count);

// Swaps the record at pDataToSwap as pDataFormat describes. Returns the data
// pointer past everything handled (where an invalid kind stopped the walk).
U8* SwapByFormat(void* pDataToSwap, const U32* pDataFormat);
} // namespace Vimble::Endian
