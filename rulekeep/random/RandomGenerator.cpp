#include "rulekeep/random/RandomGenerator.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"

using Vimble::S32;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(RandomGenerator)

S32 RandomGenerator::s_randIntCallCount = 0;

RandomGenerator::RandomGenerator()
    : m_bReady(false)
    , m_mainGenerator(0)
{
}

RandomGenerator::~RandomGenerator() = default;

RandomGenerator* RandomGenerator::GetExisting()
{
    return m_singletonInstanceRandomGenerator;
}

void RandomGenerator::Shutdown()
{
    QUILL_DELETE(m_singletonInstanceRandomGenerator);
    m_singletonInstanceRandomGenerator = nullptr;
}

void RandomGenerator::Init(S32 seed, S32 mtSeed)
{
    m_mainGenerator.Seed(seed);
    m_mersenneTwister.Seed(static_cast<Vimble::U32>(mtSeed));
    m_bReady = true;
    GameplayReport::Trace("Initializing RandomGenerator with seed (%d)\n", seed);
}

S32 RandomGenerator::RandInt(S32 low, S32 high)
{
    if (!m_bReady)
        QUILL_ERROR("random/random", "Must call Init() before RandInt()");
    ++s_randIntCallCount;
    const S32 result = m_mainGenerator.RandInt(low, high);
    GameplayReport::NetworkDetails("RandomGenerator::RandInt: Call %d, Result: %d\n", s_randIntCallCount, result);
    return result;
}

S32 RandomGenerator::MtRandInt(S32 min, S32 max)
{
    if (!m_bReady)
        QUILL_ERROR("random/random", "Must call Init() before RandInt()");
    return m_mersenneTwister.RandInt(min, max);
}
