// Knuth's subtractive generator in its ran3 form: uniform integers in
// [0, 1000000000) from a table of 55 values. The rules library keeps its duel
// streams in it with NulLock, and both peers and every replay depend on the
// exact sequence; Random keeps one behind a CriticalSection for any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Time.h"
#include "vimble/core/Types.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
template <class Lock> class UniformRandomGeneratorT
{
public:
    static constexpr S32 Modulus = 1000000000;     // MBIG
    static constexpr S32 SeedConstant = 161803398; // MSEED

    explicit UniformRandomGeneratorT(S32 seed = 0) { Seed(seed); }

    // A seed of 0 takes the low 32 bits of the performance counter; a positive
    // seed is negated, so seeds s and -s give the same sequence.
    void Seed(S32 seed)
    {
        ScopedLock<Lock> guard(m_Lock);
        if (seed == 0)
            seed = static_cast<S32>(static_cast<U32>(GetPerformanceCounter()));
        if (seed > 0)
            seed = -seed;
        if (seed >= 0)
            ReportAssert("_seed < 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
        m_Seed = seed;

        // |seed| reaches 2^31 for the most negative seed: take it in 64 bits.
        const S64 difference = S64(SeedConstant) + S64(seed);
        S32 mj = static_cast<S32>((difference < 0 ? -difference : difference) % Modulus);
        S32 mk = 1;
        m_Table[0] = 0;
        m_Table[55] = mj;
        for (S32 i = 1; i <= 54; ++i)
        {
            const S32 ii = (21 * i) % 55;
            m_Table[ii] = mk;
            mk = mj - mk;
            if (mk < 0)
                mk += Modulus;
            mj = m_Table[ii];
        }
        for (int pass = 0; pass < 4; ++pass)
        {
            for (S32 i = 1; i <= 55; ++i)
            {
                m_Table[i] -= m_Table[1 + (i + 30) % 55];
                if (m_Table[i] < 0)
                    m_Table[i] += Modulus;
            }
        }
        m_Inext = 0;
        m_Inextp = 31;
    }

    // The next value of the sequence, in [0, Modulus).
    S32 Next()
    {
        ScopedLock<Lock> guard(m_Lock);
        if (++m_Inext == 56)
            m_Inext = 1;
        if (++m_Inextp == 56)
            m_Inextp = 1;
        S32 value = m_Table[m_Inext] - m_Table[m_Inextp];
        if (value < 0)
            value += Modulus;
        m_Table[m_Inext] = value;
        return value;
    }

    // The seed in use: negative after any seeding but the rarest (a counter of 0).
    S32 GetSeed() const
    {
        ScopedLock<Lock> guard(m_Lock);
        return m_Seed;
    }

private:
    mutable Lock m_Lock;
    S32 m_Table[56]; // entries 1..55
    S32 m_Inext;
    S32 m_Inextp;
    S32 m_Seed;
};
} // namespace Vimble
