// RandomGenerator: the random numbers of a duel. Both peers of a duel and a
// replay seed it with the same numbers and must draw in the same order, so
// every draw of the main stream is counted and written to the log
// ("NetworkDetails: "). Five streams: the main stream (Knuth's subtractive
// generator), the Mersenne Twister stream with which the server permutes
// hidden decks, one mulligan stream per player and the local stream, which is
// never synchronised (a player's generated input). A dynamic singleton made on
// first use and destroyed at the end of a duel. Rules thread only; the streams
// take no lock.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/random/MersenneTwisterRandom.h"
#include "vimble/core/Types.h"
#include "vimble/math/RandomBase.h"
#include "vimble/math/UniformRandomGenerator.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/thread/NulLock.h"

class RandomGenerator
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(RandomGenerator);

public:
    using Stream = Vimble::RandomBase<Vimble::UniformRandomGeneratorT<Vimble::NulLock>>;

    RandomGenerator();
    ~RandomGenerator();
    RandomGenerator(const RandomGenerator&) = delete;
    RandomGenerator& operator=(const RandomGenerator&) = delete;

    // The generator when it exists; never makes one.
    static RandomGenerator* GetExisting();
    // Destroys the generator, when there is one; the next access makes a
    // fresh, unseeded one.
    static void Shutdown();

    // Seeds the main stream and both mulligan streams with seed, the Mersenne
    // Twister stream with mtSeed (as an unsigned value) and the local stream
    // with the rules' clock (QuillClock), so that it differs from run to run
    // unless a host's clock repeats it; traces
    // "Initializing RandomGenerator with seed (%d)".
    void Init(Vimble::S32 seed, Vimble::S32 mtSeed);
    bool IsReady() const { return m_bReady; }
    // The main stream's stored seed (negative after any non-zero seed); Init
    // with it repeats the main stream.
    Vimble::S32 GetSeed() const { return m_mainGenerator.GetSeed(); }

    // A draw in [low, high): from the main stream, counted and logged, or
    // from the local stream while it is switched on, neither counted nor
    // logged. Before Init the error "Must call Init() before RandInt()" is
    // reported and the draw is still made.
    Vimble::S32 RandInt(Vimble::S32 low, Vimble::S32 high);
    // A draw of the Mersenne Twister stream in [min, max], the upper bound
    // included; neither counted nor logged. The server permutes hidden decks
    // with it.
    Vimble::S32 MtRandInt(Vimble::S32 min, Vimble::S32 max);

    // The mulligan stream of Player_1 or Player_2, drawn from directly (its
    // draws are neither counted nor logged). Any other value is reported and
    // answers null.
    Stream* GetMulliganGenerator(EPlayers player);
    // While on, RandInt draws from the local stream.
    void SetUseLocalStream(bool useLocal) { m_bUseLocalGenerator = useLocal; }

    // Draws made through RandInt from the main stream in this process; never
    // reset.
    static Vimble::S32 GetRandIntCallCount() { return s_randIntCallCount; }

private:
    bool m_bReady;
    Stream m_mainGenerator;
    MersenneTwisterRandom m_mersenneTwister;
    Stream m_mulliganGenerators[Player_Count];
    Stream m_localGenerator;
    bool m_bUseLocalGenerator;

    static Vimble::S32 s_randIntCallCount;
};
