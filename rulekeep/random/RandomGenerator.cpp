#include "rulekeep/random/RandomGenerator.h"

#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"

using Vimble::S32;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(RandomGenerator)

S32 RandomGenerator::s_randIntCallCount = 0;

namespace
{
constexpr const char* SourceFile = "random/random";
} // namespace

RandomGenerator::RandomGenerator()
    : m_bReady(false)
    , m_mainGenerator(0)
    , m_mulliganGenerators{Stream(0), Stream(0)}
    , m_localGenerator(0)
    , m_bUseLocalGenerator(false)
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
    for (Stream& mulligan : m_mulliganGenerators)
        mulligan.Seed(seed);
    // The rules read time only through their clock: the library's own makes
    // the local stream differ from run to run, a host's repeats it. A seed of
    // 0 would read the processor's counter instead.
    const Vimble::U32 tick = QuillClock::Now();
    m_localGenerator.Seed(tick != 0 ? static_cast<S32>(tick) : 1);
    m_bReady = true;
    GameplayReport::Trace("Initializing RandomGenerator with seed (%d)\n", seed);
}

S32 RandomGenerator::RandInt(S32 low, S32 high)
{
    if (!m_bReady)
        QUILL_ERROR(SourceFile, "Must call Init() before RandInt()");
    if (m_bUseLocalGenerator)
        return m_localGenerator.RandInt(low, high);
    // A long-running server may pass 2^31 draws: the counter wraps.
    s_randIntCallCount = static_cast<S32>(static_cast<Vimble::U32>(s_randIntCallCount) + 1u);
    const S32 result = m_mainGenerator.RandInt(low, high);
    GameplayReport::NetworkDetails("RandomGenerator::RandInt: Call %d, Result: %d\n", s_randIntCallCount, result);
    return result;
}

S32 RandomGenerator::MtRandInt(S32 min, S32 max)
{
    if (!m_bReady)
        QUILL_ERROR(SourceFile, "Must call Init() before RandInt()");
    return m_mersenneTwister.RandInt(min, max);
}

RandomGenerator::Stream* RandomGenerator::GetMulliganGenerator(EPlayers player)
{
    if (player == Player_1 || player == Player_2)
        return &m_mulliganGenerators[player];
    GameplayReport::AssertFailed("eMulliganPlayer != Player_Invalid", SourceFile, __LINE__,
                                 "RandomGenerator::GetMulliganGenerator : Invalid Player");
    return nullptr;
}
