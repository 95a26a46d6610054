#include "rulekeep/dllsupport/dllext/QuillRandom.h"

#include "rulekeep/random/RandomGenerator.h"

using Vimble::S32;

void Quill_InitServerRandomGenerator(S32 seed, S32 secondSeed)
{
    if (RandomGenerator* const random = RandomGenerator::Instance())
        random->Init(seed, secondSeed);
}

S32 Quill_GetRandomSeed()
{
    const RandomGenerator* const random = RandomGenerator::Instance();
    return random ? random->GetSeed() : 0;
}

S32 Quill_Random_RandInt(S32 low, S32 high)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    return random ? random->RandInt(low, high) : low;
}
