#include "Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace RulekeepDuel
{
namespace
{
// Per-round shift amounts and the constants floor(abs(sin(i + 1)) * 2^32).
constexpr std::uint32_t Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr std::uint32_t Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

std::uint32_t RotateLeft(std::uint32_t value, std::uint32_t count)
{
    return (value << count) | (value >> (32 - count));
}

void Transform(std::array<std::uint32_t, 4>& state, const unsigned char block[64])
{
    std::uint32_t words[16];
    for (int index = 0; index < 16; ++index)
    {
        const unsigned char* const bytes = block + index * 4;
        words[index] = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                       std::uint32_t(bytes[3]) << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t round = 0; round < 64; ++round)
    {
        std::uint32_t mixed;
        std::uint32_t word;
        if (round < 16)
        {
            mixed = (b & c) | (~b & d);
            word = round;
        }
        else if (round < 32)
        {
            mixed = (d & b) | (~d & c);
            word = (5 * round + 1) % 16;
        }
        else if (round < 48)
        {
            mixed = b ^ c ^ d;
            word = (3 * round + 5) % 16;
        }
        else
        {
            mixed = c ^ (b | ~d);
            word = (7 * round) % 16;
        }
        const std::uint32_t next = d;
        d = c;
        c = b;
        b += RotateLeft(a + mixed + Sines[round] + words[word], Shifts[round]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
} // namespace

std::string Md5::Hex(const void* data, std::size_t size)
{
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const unsigned char* const bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    for (; size - done >= 64; done += 64)
        Transform(state, bytes + done);
    // The tail, a 1 bit, zeros, then the length in bits (little-endian),
    // in one or two last blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = size - done;
    if (rest > 0)
        std::memcpy(tail, bytes + done, rest);
    tail[rest] = 0x80;
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int index = 0; index < 8; ++index)
        tail[tailSize - 8 + index] = static_cast<unsigned char>(bits >> (8 * index));
    for (std::size_t offset = 0; offset < tailSize; offset += 64)
        Transform(state, tail + offset);

    static const char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (const std::uint32_t word : state)
    {
        for (int index = 0; index < 4; ++index)
        {
            const unsigned byte = (word >> (8 * index)) & 0xff;
            hex += Digits[byte >> 4];
            hex += Digits[byte & 0xf];
        }
    }
    return hex;
}
} // namespace RulekeepDuel
