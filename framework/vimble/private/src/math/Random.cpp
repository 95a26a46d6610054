#include "vimble/math/Random.h"

#include "vimble/core/SingletonGuard.h"

namespace Vimble
{
namespace
{
// The singleton, or null after GetInstance reported it unusable.
Random* LiveInstance()
{
    Random* const random = Random::GetInstance();
    return IsSingletonLive(random) ? random : nullptr;
}
} // namespace

Random* Random::ms_Instance = nullptr;

Random::Random()
    : RandomBase(0)
    , m_Ziggurat(0)
{
    ms_Instance = this;
}

Random::~Random()
{
    ms_Instance = SingletonShutDownMark<Random>();
}

Random* Random::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(Random, ms_Instance);
    return ms_Instance;
}

void Random::Seed(S32 seed)
{
    RandomBase::Seed(seed);
    m_Ziggurat.Seed(static_cast<U32>(seed));
}

F32 Random::Normal(F32 mean, F32 deviation)
{
    return m_Ziggurat.Normal(mean, deviation);
}

F32 Random::Exponential()
{
    return m_Ziggurat.Exponential();
}

S32 RandomRange(S32 low, S32 high)
{
    Random* const random = LiveInstance();
    return random ? random->RandInt(low, high) : low;
}

S32 RandomRangeInclusive(S32 low, S32 high)
{
    Random* const random = LiveInstance();
    return random ? random->RandIntInclusive(low, high) : low;
}

F32 Random01()
{
    Random* const random = LiveInstance();
    return random ? random->RandFloat() : 0.0f;
}

F32 RandomRange(F32 low, F32 high)
{
    return low + (high - low) * Random01();
}
} // namespace Vimble
