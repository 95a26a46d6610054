// Measures whole duels as a host plays them, through the rules library's C
// interface only: the duel from Quill_Init to Quill_ShutDown with the computer
// or the random input playing both sides (WholeDuel, duels per second over a
// cycle of seeds), the controller's start and end alone (InitShutDown, the
// fixed cost of every duel), and the replay of a recorded duel's command
// lines in a fresh duel with the same seeds (ReplayCommands, commands per
// second). The host steps a clock of its own, discards the library's log and
// keeps the lines the library sends only where it records them. The engine
// and its persistent managers (card set, decks, tutorials, missions, rules)
// start once per benchmark, outside the timing. Figures: bench/RESULTS.md.
#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"

#include "support/BenchFramework.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{
using Vimble::S32;
using Vimble::U32;
using Vimble::U64;

// As rulekeep-duel plays "--ai both" or "--random both": one frame per
// 250 ms of the clock, the built-in starter decks, at most 200 turns; a duel
// whose computer sends nothing for 400 frames, or whose random input takes
// 600 frames in one turn, ends as stalled.
constexpr U32 FrameMilliseconds = 250;
constexpr U32 MaxTurns = 200;
constexpr U32 StallFrames = 400;
constexpr U32 TurnFrameLimit = 600;
constexpr const char* DeckNames[2] = {"starter1.txt", "starter2.txt"};

// Who plays both sides of a duel.
enum class Sides : Vimble::S64
{
    Computer = 0,
    // The load tests' random input, as the peers of a peer-to-peer duel play.
    RandomInput = 1,
};

// The rules' clock: time moves only when the host steps it.
class BenchClock : public QuillClock
{
public:
    U32 GetTickCount() override { return m_Now; }
    // 1 January 2000.
    Vimble::S64 GetCalendarTime() override { return 946684800; }

    void Advance(U32 milliseconds) { m_Now += milliseconds; }

private:
    U32 m_Now = 1;
};

// The host's handlers: the log goes nowhere; sent lines are counted, and
// kept while recording; executed lines and the end of the game are noted.
class BenchHost : public QuillCallbackHandler, public LogInterface
{
public:
    void OnSendCommand(const char* text, const char* /*data*/, U32 /*size*/) override
    {
        ++m_Sent;
        m_IdleFrames = 0;
        if (m_Recording)
            m_Lines.emplace_back(text);
    }
    void OnExecuteCommand(const char* /*text*/) override { ++m_Executed; }
    void HandleEndGame(EPlayers /*winner*/) override { m_EndedByTheRules = true; }
    void Log(const char* /*text*/) override {}

    bool m_Recording = false;
    std::vector<std::string> m_Lines;
    U64 m_Sent = 0;
    U64 m_Executed = 0;
    bool m_EndedByTheRules = false;
    // Frames since the last sent line.
    U32 m_IdleFrames = 0;
};

// The engine, its persistent managers and the decks' texts, for one
// benchmark.
class Engine
{
public:
    explicit Engine(BenchHost& host)
    {
        VimbleBench::BenchFramework::Start();
        Quill_InitEngine(false);
        Quill_InitPersistentManagers(".", &host, false);
        for (const EPlayers player : {Player_1, Player_2})
        {
            const char* const text = Quill_GetDataText(DeckNames[player]);
            m_Decks[player] = text != nullptr ? text : "";
        }
    }
    ~Engine()
    {
        Quill_ShutdownPersistentManagers();
        Quill_UnregisterLogImplementation();
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const char* GetDeck(EPlayers player) const { return m_Decks[player].c_str(); }

private:
    std::string m_Decks[2];
};

// How a duel ended.
struct DuelEnd
{
    U32 m_Turns = 0;
    EPlayers m_Winner = Player_Invalid;
    bool m_EndedByTheRules = false;

    bool operator==(const DuelEnd&) const = default;
};

// Quill_Init and the set-up of a new duel up to its mulligan: seeds (the
// Mersenne Twister's the same), the starting player, the players, the decks.
// A played duel is a shared screen deciding for both players, the computer
// driving both when asked; a replay decides for no player, so that only its
// lines move the duel.
bool BeginDuel(const Engine& engine, BenchHost& host, BenchClock& clock, S32 seed, bool computer, bool replay)
{
    host.m_EndedByTheRules = false;
    host.m_IdleFrames = 0;
    Quill_SetClock(&clock);
    Quill_SetQuillCallback(&host);
    Quill_Init();
    Quill_InitRandomGenerator(&seed, &seed);
    Quill_DecideStartingPlayer();
    Quill_GameDescriptor game;
    game.owner = replay ? Player_Invalid : Player_1;
    game.authority = replay ? Player_Invalid : Player_Both;
    game.ai[Player_1] = computer && !replay;
    game.ai[Player_2] = computer && !replay;
    Quill_MetaGameDescriptor meta;
    meta.replayMode = replay;
    Quill_NewGame(&game, &meta);
    Quill_Player_SetDeck(Player_1, engine.GetDeck(Player_1));
    Quill_Player_SetDeck(Player_2, engine.GetDeck(Player_2));
    if (!Quill_LoadDecks(Player_1) || !Quill_LoadDecks(Player_2))
        return false;
    Quill_Game_StartMulliganPhase();
    return true;
}

DuelEnd EndDuel(const BenchHost& host)
{
    DuelEnd end;
    end.m_Turns = Quill_Game_GetTurnCounter();
    end.m_Winner = Quill_Game_GetWinner();
    end.m_EndedByTheRules = host.m_EndedByTheRules;
    Quill_ShutDown();
    Quill_SetQuillCallback(nullptr);
    Quill_SetClock(nullptr);
    return end;
}

// One duel from Quill_Init to Quill_ShutDown as rulekeep-duel plays it: both
// hands kept, then one frame per step of the clock, in which the computer
// decides or the random input acts for the current player, until the game
// ends, a player surrenders, the turn limit passes or a side stalls. A
// recording host keeps the start of the game among the sent lines, where a
// replay executes it.
DuelEnd PlayDuel(const Engine& engine, BenchHost& host, S32 seed, Sides sides)
{
    BenchClock clock;
    if (sides == Sides::RandomInput)
        Quill_LoadTest_SetAutogenerateinputFrequency(FrameMilliseconds);
    if (BeginDuel(engine, host, clock, seed, sides == Sides::Computer, false))
    {
        for (const EPlayers player : {Player_1, Player_2})
        {
            Quill_Player_Mulligan(player, false, true);
            Quill_Player_Mulligan(player, true, false);
        }
        if (host.m_Recording)
            host.m_Lines.emplace_back("StartGame\n");
        Quill_StartGame();
        bool stalled = false;
        U32 turn = 0;
        U32 turnFrames = 0;
        while (Quill_Game_IsStarted() && Quill_Game_GetSurrenderer() == Player_Invalid &&
               Quill_Game_GetTurnCounter() <= MaxTurns && !stalled)
        {
            clock.Advance(FrameMilliseconds);
            Quill_Game_UpdateTimeoutManagement();
            if (Quill_Game_IsCurrentPlayerAIDriven())
            {
                Quill_Player_ProcessAI();
                stalled = ++host.m_IdleFrames > StallFrames;
            }
            else if (sides == Sides::RandomInput)
            {
                if (Quill_Game_GetTurnCounter() != turn)
                {
                    turn = Quill_Game_GetTurnCounter();
                    turnFrames = 0;
                }
                stalled = ++turnFrames > TurnFrameLimit;
                if (!stalled)
                    Quill_Player_GenerateRandomInput();
            }
            else
            {
                Quill_HandleAction("nextphase", nullptr);
            }
        }
    }
    return EndDuel(host);
}

// Arguments: how many seeds (1, 2, ...) the duels cycle through, and who
// plays them (Sides). As many iterations as seeds, so that every repetition
// plays the same duels.
void WholeDuel(benchmark::State& state)
{
    BenchHost host;
    const Engine engine(host);
    const S32 seeds = static_cast<S32>(state.range(0));
    const Sides sides = static_cast<Sides>(state.range(1));
    S32 seed = 0;
    U32 turns = 0;
    for (auto _ : state)
    {
        seed = seed % seeds + 1;
        turns += PlayDuel(engine, host, seed, sides).m_Turns;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["sent"] = benchmark::Counter(static_cast<double>(host.m_Sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeDuel)
    ->Args({16, static_cast<Vimble::S64>(Sides::Computer)})
    ->Args({16, static_cast<Vimble::S64>(Sides::RandomInput)})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);

// The controller's start and end with the engine running: what every duel
// pays besides its play.
void InitShutDown(benchmark::State& state)
{
    BenchHost host;
    const Engine engine(host);
    for (auto _ : state)
    {
        Quill_Init();
        Quill_ShutDown();
    }
}
BENCHMARK(InitShutDown)->Unit(benchmark::kMillisecond);

// Argument: the seed of the recorded duel, played by the random input on both
// sides. A computer side's duel does not replay: the computer draws its waits
// and tie-breaks from the duel's main stream between its lines. Each
// iteration replays its lines (the start of the game among them) in a fresh
// duel with the same seeds, each through the library's command parser and
// execution as a line of the other side; the set-up of that duel and its end
// are outside the timing. The replay must execute every line and end as the
// recorded duel did.
void ReplayCommands(benchmark::State& state)
{
    BenchHost host;
    const Engine engine(host);
    const S32 seed = static_cast<S32>(state.range(0));
    host.m_Recording = true;
    const DuelEnd recorded = PlayDuel(engine, host, seed, Sides::RandomInput);
    host.m_Recording = false;
    const std::vector<std::string> lines = std::move(host.m_Lines);

    for (auto _ : state)
    {
        state.PauseTiming();
        BenchClock clock;
        const bool begun = BeginDuel(engine, host, clock, seed, false, true);
        host.m_Executed = 0;
        state.ResumeTiming();
        for (std::size_t index = 0; begun && index < lines.size(); ++index)
            Quill_ReceiveCommand(lines[index].c_str());
        state.PauseTiming();
        const U64 executed = host.m_Executed;
        const DuelEnd replayed = EndDuel(host);
        state.ResumeTiming();
        if (executed != lines.size() || !(replayed == recorded))
        {
            state.SkipWithError("the replay did not execute every line or ended otherwise than the recorded duel");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(lines.size()));
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["turns"] = recorded.m_Turns;
}
BENCHMARK(ReplayCommands)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
