// The process-wide random numbers: one subtractive generator behind a critical
// section (uniform and ranged draws) and one ziggurat generator (normal and
// exponential draws). The framework's start-up builds the singleton and its
// shut-down destroys it; any thread may draw.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/math/RandomBase.h"
#include "vimble/math/UniformRandomGenerator.h"
#include "vimble/math/ZigguratGenerator.h"
#include "vimble/thread/CriticalSection.h"

namespace Vimble
{
class Random : public RandomBase<UniformRandomGeneratorT<CriticalSection>>
{
public:
    // Seeds both generators from the clocks.
    Random();
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // The singleton; reports use before start-up or after shut-down and then
    // returns the null or shut-down pointer, which must not be used.
    static Random* GetInstance();

    // Seeds the uniform and the ziggurat generator with the same value.
    void Seed(S32 seed);

    F32 Normal(F32 mean, F32 deviation);
    F32 Exponential();

private:
    ZigguratGenerator m_Ziggurat;

    static Random* ms_Instance;
};

// Draws of the singleton. Outside its life they report and give low (0 for Random01).
S32 RandomRange(S32 low, S32 high);          // [low, high)
S32 RandomRangeInclusive(S32 low, S32 high); // [low, high]
F32 Random01();                              // [0, 1]
F32 RandomRange(F32 low, F32 high);          // low + (high - low) * Random01()
} // namespace Vimble
