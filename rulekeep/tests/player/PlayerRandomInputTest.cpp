// The load tests' random input (player/PlayerRandomInput.cpp): its pace, the
// mulligan, its answers to open transactions, the first playable card, the
// local stream, giving up a turn whose clicks change nothing, and whole
// duels of the built-in decks that it plays on both sides.
#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/BuiltInDuel.h"
#include "support/DuelScope.h"
#include "support/RecordingLog.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using RulekeepTest::BuiltInDuel;
using RulekeepTest::DuelScope;
using RulekeepTest::RecordingLog;
using RulekeepTest::TestClock;
using Vimble::S32;
using Vimble::U32;

namespace
{
using Texts = std::vector<std::string>;

// The random input's interval for one test; the process's setting comes back
// at the end.
class IntervalScope
{
public:
    explicit IntervalScope(U32 milliseconds)
        : m_Previous(Player::GetRandomInputInterval())
    {
        Quill_LoadTest_SetAutogenerateinputFrequency(milliseconds);
    }
    ~IntervalScope() { Player::SetRandomInputInterval(m_Previous); }
    IntervalScope(const IntervalScope&) = delete;
    IntervalScope& operator=(const IntervalScope&) = delete;

private:
    U32 m_Previous;
};

// The actions that reached the controller's entry, read from its trace.
class ActionLog
{
public:
    ActionLog() { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }
    ~ActionLog() { GameplayLogger::Instance()->UnregisterLogImplementation(); }
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;

    Texts Actions() const
    {
        const std::string prefix = "GameplayTrace: HandleAction parameters : (action=";
        Texts actions;
        for (const std::string& line : m_Log.Lines(prefix))
            actions.push_back(line.substr(prefix.size(), line.rfind(')') - prefix.size()));
        return actions;
    }

private:
    RecordingLog m_Log;
};

// A started duel without decks: Player_1, the owner on a shared screen,
// waits in its action phase with 5 resources and the random input acts at
// every call.
class PlayerRandomInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.StartDuel();
        Me().SetResources(5);
    }

    Player& Me() { return m_Duel.GetPlayer(Player_1); }

    // A spell of cost 1 in Player_1's hand with one step, a card of the
    // duel that knows it can be played.
    CardSpell* Spell(const char* name, const std::string& stepXml)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>(name, Player_1, ++m_LastID);
        spell->SetCost(1);
        m_Duel.AddStep(*spell, stepXml);
        Me().GetHand().AddCard(spell, false);
        CardManager::Instance()->AddCardInstance(spell, true);
        m_Duel.Controller().Update();
        return spell;
    }

    std::string Id(const Card* card) const { return std::to_string(card->GetUniqueID()); }

    TestClock m_Clock;
    IntervalScope m_Interval{0};
    DuelScope m_Duel;
    U32 m_LastID = 100;
};

// A spell that shows the whole library: it waits for a confirmation, and
// once confirmed it can no longer be taken back.
const char* const LibraryTutor = R"(<Target Zone="Library" Side="Friendly" Amount="1"/>)";
// The same for a kind of card that the library does not hold: once
// confirmed, it offers no card to take and cannot be taken back.
const char* const FruitlessSearch = R"(<Target Zone="Library" Side="Friendly" Amount="1">
    <CardFilter IncludeCardType="Unit"/></Target>)";
} // namespace

TEST_F(PlayerRandomInputTest, NothingHappensBeforeTheIntervalHasPassedSinceTheTurnBegan)
{
    const IntervalScope interval(3000);
    m_Clock.Advance(2999);
    Quill_Player_GenerateRandomInput();
    EXPECT_TRUE(m_Duel.Handler().Sent().empty());
    m_Clock.Advance(1);
    // Nothing to play: the phase ends.
    Quill_Player_GenerateRandomInput();
    EXPECT_EQ(m_Duel.Handler().Sent(), Texts{"NEXTPHASE 0 0\n"});
    EXPECT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_2);
}

TEST_F(PlayerRandomInputTest, TheFirstPlayableCardIsPlayedWithOptionZeroThenItsTransactionIsAnswered)
{
    const ActionLog log;
    CardSpell* const tutor = Spell("Tutor", LibraryTutor);
    CardSpell* const hidden = m_Duel.Make<CardSpell>("Hidden", Player_1, ++m_LastID);
    Me().GetLibrary().AddCard(hidden, false);
    // The play, its confirmation, then the library's only card.
    for (int call = 0; call < 3; ++call)
        Me().GenerateRandomInput();
    EXPECT_EQ(log.Actions(), (Texts{"click c" + Id(tutor) + " o0", "click o0", "click c" + Id(hidden)}));
    EXPECT_FALSE(Me().HasCurrentTransaction());
    EXPECT_EQ(tutor->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(PlayerRandomInputTest, AStepWithoutACardOrCellToGenerateIsGivenTheOptionsInTurnAcrossCalls)
{
    const ActionLog log;
    Spell("Search", FruitlessSearch);
    Me().GetLibrary().AddCard(m_Duel.Make<CardSpell>("Hidden", Player_1, ++m_LastID), false);
    Me().GenerateRandomInput();
    Me().GenerateRandomInput();
    ASSERT_TRUE(Me().HasCurrentTransaction());
    ASSERT_TRUE(Me().GetCurrentTransaction()->IsWaitingForInput());
    // A previewing tutorial only remembers each click: the search stays open.
    TutorialManager::Instance()->SetPreviewing(true);
    for (int call = 0; call < 4; ++call)
        Me().GenerateRandomInput();
    TutorialManager::Instance()->SetPreviewing(false);
    const Texts actions = log.Actions();
    ASSERT_EQ(actions.size(), 6u);
    // The counter serves every player and duel of the process: it goes on
    // from wherever it stood.
    const int first = actions[2].back() - '0';
    for (int call = 0; call < 4; ++call)
        EXPECT_EQ(actions[2 + call], "click o" + std::to_string((first + call) % 3));
}

TEST_F(PlayerRandomInputTest, ACancelableTransactionThatWaitsForNothingIsRightClickedWhichIsNotSent)
{
    const ActionLog log;
    CardSpell* const tutor = Spell("Tutor", LibraryTutor);
    // Held, the play is never begun: it waits for nothing and can be
    // cancelled, yet the phase cannot end while it is open.
    m_Duel.HoldTransactions();
    Me().GenerateRandomInput();
    ASSERT_TRUE(Me().HasCurrentTransaction());
    const std::size_t sent = m_Duel.Handler().Sent().size();
    // The right clicks go nowhere; their third repeat gives the turn up.
    for (U32 call = 0; call < 1 + Player::RandomInputRepeatsPerTurn; ++call)
        Me().GenerateRandomInput();
    EXPECT_EQ(log.Actions(), (Texts{"click c" + Id(tutor) + " o0", "rclick o1"}));
    // The forced end travels though the held play did not move.
    const Texts& lines = m_Duel.Handler().Sent();
    EXPECT_EQ(Texts(lines.begin() + static_cast<std::ptrdiff_t>(sent), lines.end()),
              Texts{"GENERIC SAction U0 Srclick/ o1\n"});
    EXPECT_TRUE(Me().IsEndTurnForced());
    // Once the stack runs again the forced end cancels the play, and the
    // side that gave up ends its phase.
    for (const EPlayers player : {Player_1, Player_2})
        m_Duel.GetPlayer(player).OnStopIterating();
    EXPECT_FALSE(Me().HasCurrentTransaction());
    Me().GenerateRandomInput();
    EXPECT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_2);
    EXPECT_EQ(tutor->GetLocation(), Cards::Loc_Hand);
}

TEST_F(PlayerRandomInputTest, ARepeatedPlayThatAlwaysChangesTheDuelEndsAtTheTurnsLimitOfTries)
{
    const ActionLog log;
    // Each round gives the other side a resource: never the same duel twice.
    CardSpell* const again =
        Spell("Again", R"(<Target Zone="None" Side="Enemy"><Effect Type="GainResources" Value="1"/></Target>)");
    again->SetOngoingDuration(Cards::Duration_Repeatable);
    U32 calls = 0;
    while (m_Duel.Controller().GetCurrentPlayer() == Player_1 && calls < 2 * Player::RandomInputTriesPerTurn)
    {
        Me().GenerateRandomInput();
        ++calls;
    }
    // The last try gives up instead.
    EXPECT_EQ(calls, Player::RandomInputTriesPerTurn);
    const Texts actions = log.Actions();
    ASSERT_EQ(actions.size(), Player::RandomInputTriesPerTurn);
    EXPECT_EQ(actions.front(), "click c" + Id(again) + " o0");
    EXPECT_EQ(actions[1], "click o0");
    EXPECT_EQ(actions.back(), "rclick o1");
    // Giving up the repeat stands for one play.
    EXPECT_EQ(again->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(PlayerRandomInputTest, AGeneratedPickDrawsFromTheLocalStreamWhichIsSwitchedBackOff)
{
    const ActionLog log;
    for (const S32 column : {1, 2})
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>("Enemy", Player_2, ++m_LastID);
        unit->GetDamageableComponent()->SetBaseMaxHP(3);
        m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(1, column));
        unit->SetController(Player_2);
    }
    Spell("Bolt", R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="1"/></Target>)");
    Me().GenerateRandomInput();
    ASSERT_TRUE(Me().HasCurrentTransaction());
    RandomGenerator* const random = RandomGenerator::Instance();
    const S32 draws = RandomGenerator::GetRandIntCallCount();
    // Two units to pick from: one draw, which the main stream never sees.
    Me().GenerateRandomInput();
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws);
    EXPECT_EQ(log.Actions().back().rfind("click c", 0), 0u);
    EXPECT_FALSE(Me().HasCurrentTransaction());
    random->RandInt(0, 2);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws + 1);
}

TEST_F(PlayerRandomInputTest, TheGeneratedPickLeavesTheDuelAsItWasUntilItIsClicked)
{
    // Each card taken goes back on top of the library at once; the pick
    // generated to choose the click must move nothing.
    Spell("Divination", R"(<Target Zone="Library" Side="Friendly" Amount="3" AmountVisible="3" MinAmount="1">
        <Effect Type="Reorder"/></Target>)");
    std::vector<Card*> library;
    for (int card = 0; card < 4; ++card)
    {
        library.push_back(m_Duel.Make<CardSpell>("Hidden", Player_1, ++m_LastID));
        Me().GetLibrary().AddCard(library.back(), false);
    }
    const ActionLog log;
    // The play, its confirmation, then the first pick.
    for (int call = 0; call < 3; ++call)
        Me().GenerateRandomInput();
    const Texts actions = log.Actions();
    ASSERT_EQ(actions.size(), 3u);
    Card* picked = nullptr;
    for (Card* const card : library)
        picked = actions[2] == "click c" + Id(card) ? card : picked;
    ASSERT_NE(picked, nullptr) << actions[2];
    std::erase(library, picked);
    library.push_back(picked);
    const CardVector& order = Me().GetLibrary().GetAllCards();
    EXPECT_EQ(std::vector<Card*>(order.Begin(), order.End()), library);
}

TEST(PlayerRandomInputMulliganTest, EachSideStartsItsMulliganThenKeepsItsHand)
{
    BuiltInDuel duel;
    ASSERT_TRUE(duel.LoadDecks());
    Quill_Game_StartMulliganPhase();
    // The mulligan leaves the pace alone: one interval since the start
    // serves both calls.
    const IntervalScope interval(1000);
    Quill_Player_GenerateRandomInput();
    EXPECT_EQ(duel.Handler().Sent(), (Texts{"Mulligan 0 0 1 0\n", "Mulligan 1 0 1 0\n"}));
    Quill_Player_GenerateRandomInput();
    EXPECT_EQ(duel.Handler().Sent(),
              (Texts{"Mulligan 0 0 1 0\n", "Mulligan 1 0 1 0\n", "Mulligan 0 1 0 0\n", "Mulligan 1 1 0 0\n"}));
    EXPECT_TRUE(Quill_Player_IsMulliganDone(Player_1));
    EXPECT_TRUE(Quill_Player_IsMulliganDone(Player_2));
    Quill_Player_GenerateRandomInput();
    EXPECT_EQ(duel.Handler().Sent().size(), 4u);
}

namespace
{
// How a duel of the built-in decks played by the random input on both sides
// ended: its winner (Player_Invalid at the turn limit), its turns, and
// whether it stopped moving.
struct RandomDuelEnd
{
    S32 winner = Player_Invalid;
    U32 turns = 0;
    bool hung = false;
};

RandomDuelEnd PlayRandomDuel(S32 seed, U32 maxTurns)
{
    // 250 ms frames as the headless host steps its clock, a decision at
    // each; a turn that takes more frames than this has stopped moving.
    constexpr U32 FrameMilliseconds = 250;
    constexpr U32 FramesPerTurn = 1000;
    const IntervalScope interval(FrameMilliseconds);
    BuiltInDuel duel("starter1.txt", "starter2.txt", seed);
    RandomDuelEnd end;
    if (!duel.LoadDecks())
        return end;
    Quill_Game_StartMulliganPhase();
    U32 turn = 0;
    U32 framesThisTurn = 0;
    while (Quill_Game_GetWinner() == Player_Invalid && Quill_Game_GetSurrenderer() == Player_Invalid &&
           Quill_Game_GetTurnCounter() <= maxTurns && !end.hung)
    {
        duel.Clock().Advance(FrameMilliseconds);
        Quill_Game_UpdateTimeoutManagement();
        // Both sides decide their mulligans, then the host starts the game.
        if (!Quill_Game_IsStarted() && Quill_Player_IsMulliganDone(Player_1) && Quill_Player_IsMulliganDone(Player_2))
            Quill_StartGame();
        Quill_Player_GenerateRandomInput();
        framesThisTurn = turn == Quill_Game_GetTurnCounter() ? framesThisTurn + 1 : 0;
        turn = Quill_Game_GetTurnCounter();
        end.hung = framesThisTurn > FramesPerTurn;
    }
    end.winner = Quill_Game_GetWinner();
    end.turns = Quill_Game_GetTurnCounter();
    return end;
}

// RULEKEEP_RANDOM_DUEL_SEEDS asks for more seeds than the suite's.
S32 RandomDuelSeeds()
{
    const char* const asked = std::getenv("RULEKEEP_RANDOM_DUEL_SEEDS");
    const int seeds = asked ? std::atoi(asked) : 0;
    return seeds > 0 ? seeds : 12;
}
} // namespace

TEST(RandomDuelTest, RandomInputOnBothSidesEndsEveryDuelByTheRulesOrAtTheTurnLimit)
{
    constexpr U32 MaxTurns = 60;
    const S32 seeds = RandomDuelSeeds();
    S32 byTheRules = 0;
    for (S32 seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RandomDuelEnd end = PlayRandomDuel(seed, MaxTurns);
        EXPECT_FALSE(end.hung) << "at turn " << end.turns;
        EXPECT_TRUE(end.winner != Player_Invalid || end.turns > MaxTurns);
        byTheRules += end.winner != Player_Invalid ? 1 : 0;
    }
    RecordProperty("EndedByTheRules", std::to_string(byTheRules) + "/" + std::to_string(seeds));
}
