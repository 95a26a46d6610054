// Checksums and string hashes. The CRC-32 family (zlib's CRC) keys names such
// as remote-call methods and profiler points; Hash (lookup2) keys file names
// and render states; SuperFastHash keys device paths and option names.
// Pure functions: any thread may call them.
#pragma once

#include "vimble/core/Types.h"

#include <array>

namespace Vimble
{
// CRC-32 of IEEE 802.3, equal to zlib's crc32 started from seed: passing a
// previous result as seed continues the checksum. Asserts "pData".
U32 Crc32(const void* pData, U32 length, U32 seed = 0);

// The same CRC over the bytes before the terminating zero. Asserts "pZar".
U32 StringCrc32(const char* pZar, U32 seed = 0);

// The same CRC over each 16-bit unit taken as its low byte, then its high
// byte, up to the terminating zero unit. Asserts "pZar".
U32 StringCrc32(const WChar* pZar, U32 seed = 0);

// Table of a reflected CRC-32, indexed by (register xor byte) & 0xFF.
using Crc32Table = std::array<U32, 256>;

// Builds the reflected table of a polynomial given most significant bit first
// (0x04C11DB7 gives the table behind Crc32).
constexpr Crc32Table MakeCrc32Table(U32 polynomial)
{
    U32 reversed = 0;
    for (U32 bit = 0; bit < 32; ++bit)
    {
        if (polynomial & (1u << bit))
            reversed |= 1u << (31 - bit);
    }

    Crc32Table table{};
    for (U32 index = 0; index < 256; ++index)
    {
        U32 entry = index;
        for (int step = 0; step < 8; ++step)
            entry = (entry & 1u) ? (entry >> 1) ^ reversed : entry >> 1;
        table[index] = entry;
    }
    return table;
}

// Byte-wise reflected CRC with a caller's table: preset to ~seed, result
// complemented. Asserts "pData".
U32 Crc32(const void* pData, U32 length, const Crc32Table& table, U32 seed = 0);

// Bob Jenkins' lookup2 hash (1996) of length bytes. A null pData is allowed
// only with length 0.
U32 Hash(const void* pData, U32 length, U32 initialValue = 0);
U32 Hash(const char* pZar);

// Paul Hsieh's SuperFastHash in its first published form (final avalanche
// 3, 5, 2, 15, 10), bytes taken as unsigned; 0 for an empty input.
U32 SuperFastHash(const void* pData, U32 length);
U32 SuperFastHash(const char* pZar);
} // namespace Vimble
