// The published MT19937 generator (32-bit): the duel's second random stream,
// which the server uses to permute hidden decks while the clients only see the
// main stream's draws. Part of the rules' random generator; one thread at a
// time, no lock.
#pragma once

#include "vimble/core/Types.h"

class MersenneTwisterRandom
{
public:
    static constexpr Vimble::U32 StateSize = 624;

    // Seeded with the standard default seed, 5489.
    MersenneTwisterRandom();

    // The standard initialisation from one 32-bit seed.
    void Seed(Vimble::U32 seed);
    // The next standard output; the state is regenerated after every 624 outputs.
    Vimble::U32 Next();
    // In [min, max], the upper bound included: min + Next() % (max - min + 1)
    // on unsigned 32-bit values. max < min reports "iMin <= iMax".
    Vimble::S32 RandInt(Vimble::S32 min, Vimble::S32 max);

private:
    void Regenerate();

    Vimble::U32 m_State[StateSize];
    Vimble::U32 m_Index;
};
