#include "rulekeep/random/MersenneTwisterRandom.h"

#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr U32 ShiftSize = 397;
constexpr U32 MatrixA = 0x9908B0DFu;
constexpr U32 UpperMask = 0x80000000u;
constexpr U32 LowerMask = 0x7FFFFFFFu;
} // namespace

MersenneTwisterRandom::MersenneTwisterRandom()
{
    Seed(5489u);
}

void MersenneTwisterRandom::Seed(U32 seed)
{
    m_State[0] = seed;
    for (U32 i = 1; i < StateSize; ++i)
        m_State[i] = 1812433253u * (m_State[i - 1] ^ (m_State[i - 1] >> 30)) + i;
    m_Index = StateSize; // regenerate at the first draw
}

void MersenneTwisterRandom::Regenerate()
{
    for (U32 i = 0; i < StateSize; ++i)
    {
        const U32 y = (m_State[i] & UpperMask) | (m_State[(i + 1) % StateSize] & LowerMask);
        m_State[i] = m_State[(i + ShiftSize) % StateSize] ^ (y >> 1) ^ ((y & 1u) ? MatrixA : 0u);
    }
    m_Index = 0;
}

U32 MersenneTwisterRandom::Next()
{
    if (m_Index >= StateSize)
        Regenerate();
    U32 y = m_State[m_Index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

S32 MersenneTwisterRandom::RandInt(S32 min, S32 max)
{
    if (max < min)
        Vimble::ReportAssert("iMin <= iMax", "", __FILE__, static_cast<U32>(__LINE__), 0);
    // A span that wraps to 0 is the full 32-bit range: every output is in it.
    const U32 span = static_cast<U32>(max) - static_cast<U32>(min) + 1u;
    const U32 offset = span == 0 ? Next() : Next() % span;
    return static_cast<S32>(static_cast<U32>(min) + offset);
}
