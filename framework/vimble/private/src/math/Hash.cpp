#include "vimble/math/Hash.h"

#include "vimble/core/Assert.h"

#include <bit>
#include <cstring>
#include <string>
#include <zlib.h>

namespace Vimble
{
namespace
{
// zlib aligns its reads and runs its four slicing tables over whole words.
U32 ZlibCrc32(U32 seed, const void* pData, size_t length)
{
    return static_cast<U32>(::crc32_z(seed, static_cast<const Bytef*>(pData), length));
}

U32 ReadLittleEndian32(const U8* pBytes)
{
    return U32(pBytes[0]) | (U32(pBytes[1]) << 8) | (U32(pBytes[2]) << 16) | (U32(pBytes[3]) << 24);
}

U32 ReadLittleEndian16(const U8* pBytes)
{
    return U32(pBytes[0]) | (U32(pBytes[1]) << 8);
}

// clang-format off
void MixLookup2(U32& a, U32& b, U32& c)
{
    a -= b; a -= c; a ^= c >> 13;
    b -= c; b -= a; b ^= a << 8;
    c -= a; c -= b; c ^= b >> 13;
    a -= b; a -= c; a ^= c >> 12;
    b -= c; b -= a; b ^= a << 16;
    c -= a; c -= b; c ^= b >> 5;
    a -= b; a -= c; a ^= c >> 3;
    b -= c; b -= a; b ^= a << 10;
    c -= a; c -= b; c ^= b >> 15;
}
// clang-format on
} // namespace

U32 Crc32(const void* pData, U32 length, U32 seed)
{
    VIMBLE_ASSERT(pData);
    if (!pData)
        return seed;
    return ZlibCrc32(seed, pData, length);
}

U32 StringCrc32(const char* pZar, U32 seed)
{
    VIMBLE_ASSERT(pZar);
    if (!pZar)
        return seed;
    return ZlibCrc32(seed, pZar, std::strlen(pZar));
}

U32 StringCrc32(const WChar* pZar, U32 seed)
{
    // In memory each unit already lies low byte first.
    static_assert(std::endian::native == std::endian::little);
    VIMBLE_ASSERT(pZar);
    if (!pZar)
        return seed;
    return ZlibCrc32(seed, pZar, std::char_traits<WChar>::length(pZar) * sizeof(WChar));
}

U32 Crc32(const void* pData, U32 length, const Crc32Table& table, U32 seed)
{
    VIMBLE_ASSERT(pData);
    if (!pData)
        return seed;
    const U8* pBytes = static_cast<const U8*>(pData);
    U32 crc = ~seed;
    for (U32 i = 0; i < length; ++i)
        crc = (crc >> 8) ^ table[(crc ^ pBytes[i]) & 0xFFu];
    return ~crc;
}

U32 Hash(const void* pData, U32 length, U32 initialValue)
{
    VIMBLE_ASSERT(pData || length == 0);
    if (!pData)
        length = 0;

    const U8* k = static_cast<const U8*>(pData);
    U32 a = 0x9E3779B9u;
    U32 b = 0x9E3779B9u;
    U32 c = initialValue;
    U32 left = length;
    while (left >= 12)
    {
        a += ReadLittleEndian32(k);
        b += ReadLittleEndian32(k + 4);
        c += ReadLittleEndian32(k + 8);
        MixLookup2(a, b, c);
        k += 12;
        left -= 12;
    }

    // The lowest byte of c is taken by the length.
    c += length;
    // clang-format off
    switch (left)
    {
    case 11: c += U32(k[10]) << 24; [[fallthrough]];
    case 10: c += U32(k[9]) << 16; [[fallthrough]];
    case 9: c += U32(k[8]) << 8; [[fallthrough]];
    case 8: b += U32(k[7]) << 24; [[fallthrough]];
    case 7: b += U32(k[6]) << 16; [[fallthrough]];
    case 6: b += U32(k[5]) << 8; [[fallthrough]];
    case 5: b += k[4]; [[fallthrough]];
    case 4: a += U32(k[3]) << 24; [[fallthrough]];
    case 3: a += U32(k[2]) << 16; [[fallthrough]];
    case 2: a += U32(k[1]) << 8; [[fallthrough]];
    case 1: a += k[0]; break;
    default: break;
    }
    // clang-format on
    MixLookup2(a, b, c);
    return c;
}

U32 Hash(const char* pZar)
{
    VIMBLE_ASSERT(pZar);
    if (!pZar)
        return Hash(nullptr, 0);
    return Hash(pZar, static_cast<U32>(std::strlen(pZar)));
}

U32 SuperFastHash(const void* pData, U32 length)
{
    VIMBLE_ASSERT(pData || length == 0);
    if (!pData || length == 0)
        return 0;

    const U8* pBytes = static_cast<const U8*>(pData);
    U32 hash = length;
    for (U32 blocks = length >> 2; blocks > 0; --blocks)
    {
        hash += ReadLittleEndian16(pBytes);
        const U32 mixed = (ReadLittleEndian16(pBytes + 2) << 11) ^ hash;
        hash = (hash << 16) ^ mixed;
        pBytes += 4;
        hash += hash >> 11;
    }

    switch (length & 3)
    {
    case 3:
        hash += ReadLittleEndian16(pBytes);
        hash ^= hash << 16;
        hash ^= U32(pBytes[2]) << 18;
        hash += hash >> 11;
        break;
    case 2:
        hash += ReadLittleEndian16(pBytes);
        hash ^= hash << 11;
        hash += hash >> 17;
        break;
    case 1:
        hash += pBytes[0];
        hash ^= hash << 10;
        hash += hash >> 1;
        break;
    default:
        break;
    }

    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 2;
    hash += hash >> 15;
    hash ^= hash << 10;
    return hash;
}

U32 SuperFastHash(const char* pZar)
{
    VIMBLE_ASSERT(pZar);
    if (!pZar)
        return 0;
    return SuperFastHash(pZar, static_cast<U32>(std::strlen(pZar)));
}
} // namespace Vimble
