#include "rulekeep/player/Player.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/typesdef/Effect.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class ResourcesHandler : public QuillCallbackHandler
{
public:
    void SetResources(EPlayers player, U32 resources, U32 production) override
    {
        m_Reports.emplace_back(player, resources, production);
    }
    std::vector<std::tuple<EPlayers, U32, U32>> m_Reports;
};
} // namespace

TEST(PlayerTest, OnlyTheCurrentSideCountsTheTurnThatBegins)
{
    RulesLibraryScope rules;
    Quill* const controller = Quill::Instance();
    Player* const first = controller->GetPlayer(Player_1);
    Player* const second = controller->GetPlayer(Player_2);
    first->SetActive(true);
    second->SetActive(true);
    GameEntityManager* const entities = GameEntityManager::Instance();
    for (EPlayers turn : {Player_1, Player_2, Player_1})
    {
        controller->SetActivePlayer(turn, false);
        entities->OnPreTurnBegin();
        entities->OnTurnBegin(0);
        EXPECT_TRUE(controller->GetPlayer(turn)->IsCurrent());
        EXPECT_FALSE(controller->GetPlayer(Player::GetOtherPlayer(turn))->IsCurrent());
    }
    EXPECT_EQ(first->GetCurrentTurn(), 2u);
    EXPECT_EQ(first->GetNbTurns(), 2);
    EXPECT_EQ(second->GetCurrentTurn(), 1u);
}

TEST(PlayerTest, ProductionChangesStayAtZeroOrMoreAndReachTheHost)
{
    RulesLibraryScope rules;
    ResourcesHandler host;
    Quill* const controller = Quill::Instance();
    controller->SetCallbackHandler(&host);
    Player* const player = controller->GetPlayer(Player_2);
    player->IncreaseResourcesProduction(IntOperator(2));
    player->IncreaseResourcesProduction(IntOperator(-5));
    player->IncreaseResourcesProduction(IntOperator(3.0f, IntOperator::Multiply));
    player->SetResources(-4);
    EXPECT_EQ(player->GetResourcesProduction(), 0);
    EXPECT_EQ(player->GetResources(), 0);
    const std::vector<std::tuple<EPlayers, U32, U32>> expected = {
        {Player_2, 0, 2}, {Player_2, 0, 0}, {Player_2, 0, 0}, {Player_2, 0, 0}};
    EXPECT_EQ(host.m_Reports, expected);
}

TEST(PlayerTest, ANewPlayerHasNoStatisticsAndNoLifeWithoutAHero)
{
    RulesLibraryScope rules;
    const Player* const player = Quill::Instance()->GetPlayer(Player_1);
    EXPECT_EQ(player->GetTotalCardPlayed(Cards::Type_All), 0);
    EXPECT_EQ(player->GetTotalHeroDamageDealt(), 0);
    EXPECT_EQ(player->GetTotalTimePlayed(), 0.0f);
    EXPECT_TRUE(player->GetDamageHistory().IsEmpty());
    EXPECT_EQ(player->GetLife(), 0);
    EXPECT_EQ(Player::GetOtherPlayer(Player_Invalid), Player_1);
}

// [Duel] ---------------------------------------------------------------------

namespace
{
using RulekeepTest::DuelScope;
using RulekeepTest::TestClock;
} // namespace

TEST(PlayerTest, ThePlayersGainOneAndTwoResourcesOnTheirFirstTurns)
{
    DuelScope duel;
    duel.StartDuel();
    const Player& first = duel.GetPlayer(Player_1);
    const Player& second = duel.GetPlayer(Player_2);
    EXPECT_EQ(first.GetResources(), 1);
    EXPECT_EQ(first.GetResourcesProduction(), 1);
    // Player_2 starts the duel with a production of 1.
    EXPECT_EQ(second.GetResourcesProduction(), 1);
    duel.Controller().HandleAction("nextphase", nullptr);
    EXPECT_EQ(second.GetResources(), 2);
    EXPECT_EQ(second.GetResourcesProduction(), 2);
    duel.Controller().HandleAction("nextphase", nullptr);
    EXPECT_EQ(first.GetResources(), 2);
    EXPECT_EQ(first.GetCurrentTurn(), 2u);
}

// Player_2's hero carries one global effect while Player_1 ends its turn:
// Player_2's supply step grows the production from 4 to 5, then gives its
// resources.
TEST(PlayerTest, GlobalEffectsOnTheHeroShapeTheSupplyOfResources)
{
    const struct
    {
        CardModifier_GlobalEffect::GlobalEffect effect;
        S32 value;
        S32 resourcesBefore;
        S32 resourcesAfter;
        const char* what;
    } cases[] = {
        {CardModifier_GlobalEffect::HalfResources, 0, 1, 2, "half of the production"},
        {CardModifier_GlobalEffect::LimitResources, 3, 1, 3, "at most the limit"},
        {CardModifier_GlobalEffect::KeepResources, 0, 3, 8, "the unspent resources stay"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RulekeepTest::DuelScope duel;
        duel.StartDuel();
        CardHero* const hero = duel.Make<CardHero>("Her_Second", Player_2);
        duel.Board().SetHero(Player_2, hero);
        const Vimble::RefCountedPtr<CardFilter> anyCard(QUILL_NEW(CardFilter));
        hero->GetEffectiveModifiers().AddGlobalEffectModifier(c.effect, Cards::Duration_Static, nullptr, anyCard.Get(),
                                                              Ability_Invalid, CardEffects::ValueSource_Value,
                                                              IntOperator(c.value), false, false);
        Player& second = duel.GetPlayer(Player_2);
        second.IncreaseResourcesProduction(IntOperator(3));
        second.SetResources(c.resourcesBefore);

        duel.Controller().HandleAction("nextphase", nullptr);
        EXPECT_EQ(second.GetResourcesProduction(), 5);
        EXPECT_EQ(second.GetResources(), c.resourcesAfter);

        // A later gain of the same supply phase keeps within the limit.
        second.SetPhase(PlayerPhase_Supply);
        second.IncreaseResources(IntOperator(2));
        EXPECT_EQ(second.GetResources(), c.resourcesAfter + (c.value > 0 ? 0 : 2));
        duel.Board().SetHero(Player_2, nullptr);
    }
}

TEST(PlayerTest, PayingMoreThanTheResourcesIsReportedAndLeavesNone)
{
    DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    player.SetResources(3);
    EXPECT_TRUE(player.CanPayCost(3));
    player.PayCost(2);
    EXPECT_EQ(player.GetResources(), 1);
    player.UnpayCost(2);
    EXPECT_EQ(player.GetResources(), 3);
    VimbleTest::RecordingAssertHandler asserts;
    player.PayCost(5);
    EXPECT_EQ(player.GetResources(), 0);
    EXPECT_TRUE(asserts.Saw("CanPayCost(iCost)"));
}

TEST(PlayerTest, TurnTimeIsRoundedToWholeSecondsHalfUp)
{
    struct Case
    {
        U32 elapsedMs;
        U32 seconds;
        bool timedOut;
        bool warned;
    };
    const Case cases[] = {
        {1499, 1, false, false}, {1500, 2, false, false},   {90499, 90, false, false},
        {90500, 91, false, true}, {120499, 120, false, true}, {120500, 121, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsedMs);
        TestClock clock;
        DuelScope duel;
        duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        Player& player = duel.GetPlayer(Player_1);
        player.OnMulliganPhaseBegin();
        clock.Advance(c.elapsedMs);
        EXPECT_EQ(player.GetCurrentTurnElapsedTimeMS(), c.elapsedMs);
        EXPECT_EQ(player.GetCurrentTurnElapsedTime(), c.seconds);
        EXPECT_EQ(player.IsTurnTimeoutReached(0), c.timedOut);
        EXPECT_EQ(player.IsTurnTimeoutWarningReached(), c.warned);
        EXPECT_FALSE(player.IsTurnTimeoutReached(1));
    }
}

TEST(PlayerTest, TheDuelClockCountsPastTurnsAndTheRunningOne)
{
    TestClock clock;
    DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    player.OnMulliganPhaseBegin();
    EXPECT_EQ(player.GetDuelTimeLeft(), 0u);
    EXPECT_FALSE(player.IsDuelTimeoutReached());
    duel.Controller().SetDuelTimeoutDelay(100);
    player.SetTotalTimePlayedMs(30900);
    clock.Advance(10000);
    // 30 s past (truncated) and 10 s of the running turn.
    EXPECT_EQ(player.GetDuelTimeLeft(), 60u);
    EXPECT_EQ(duel.GetPlayer(Player_2).GetDuelTimeLeft(), 100u);
    clock.Advance(60000);
    EXPECT_EQ(player.GetDuelTimeLeft(), 0u);
    EXPECT_TRUE(player.IsDuelTimeoutReached());
}

TEST(PlayerTest, ATimeoutCountsOncePerTurnAndTheCheatSetsTheTimeLeftOfLocalGames)
{
    TestClock clock;
    DuelScope duel;
    duel.StartDuel();
    Player& player = duel.GetPlayer(Player_1);
    player.IncreaseTurnTimeoutCounter();
    player.IncreaseTurnTimeoutCounter();
    EXPECT_EQ(player.GetTurnTimeoutCounter(), 1u);
    player.Cheat_SetTurnRemainingTime(10);
    EXPECT_EQ(player.GetCurrentTurnElapsedTime(), 110u);
    duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
    player.Cheat_SetTurnRemainingTime(50);
    EXPECT_EQ(player.GetCurrentTurnElapsedTime(), 110u);
}

TEST(PlayerTest, AnEmptyLibraryCostsTheHeroAHitPointAndADrawnCardGoesToTheHand)
{
    DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    CardHero* const hero = duel.Make<CardHero>("Her_One");
    hero->GetDamageableComponent()->SetBaseMaxHP(10);
    duel.Board().SetHero(Player_1, hero);
    player.DrawFromLibrary(false, 0);
    EXPECT_EQ(duel.Board().GetRemainingHP(Player_1), 9);
    CardSpell* const spell = duel.Make<CardSpell>("Spe_Drawn");
    EXPECT_TRUE(player.AddCard(spell, Cards::Loc_Library, false));
    EXPECT_FALSE(spell->IsKnown(Player_1));
    EXPECT_FALSE(spell->IsKnown(Player_2));
    player.DrawFromLibrary(false, 0);
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_Hand);
    EXPECT_EQ(duel.Board().GetRemainingHP(Player_1), 9);
}

TEST(PlayerTest, ZonesByLocationBitAndTheRefusedDestinations)
{
    DuelScope duel;
    duel.StartDuel();
    Player& player = duel.GetPlayer(Player_1);
    struct Case
    {
        S32 location;
        const CardHolder* zone;
        bool error;
    };
    const Case cases[] = {
        {Cards::Loc_Library, &player.GetLibrary(), false},
        {Cards::Loc_Hand | Cards::Loc_Library, &player.GetLibrary(), false},
        {Cards::Loc_Graveyard, &player.GetGraveyard(), false},
        {Cards::Loc_Events, duel.Controller().GetEvents(), false},
        {Cards::Loc_InPlay, duel.Controller().GetBattleground(), false},
        {Cards::Loc_Banish, nullptr, true},
        {Cards::Loc_None, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(player.GetCardHolder(static_cast<Cards::Location>(c.location)), c.zone);
        EXPECT_EQ(asserts.Count(), c.error ? 1u : 0u);
    }
    const Player& constant = player;
    EXPECT_EQ(constant.GetCardHolder(Cards::Loc_Banish), nullptr);

    CardSpell* const spell = duel.Make<CardSpell>("Spe_Nowhere");
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(player.AddCard(spell, Cards::Loc_InPlay, false));
    EXPECT_FALSE(player.AddCard(spell, Cards::Loc_Banish, false));
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{
                  " / GameplayError: Trying to move an unsupported type of card directly InPlay\n",
                  " / GameplayError: Player move card to an unsupported destination.\n"}));
}

TEST(PlayerTest, CardsPlayedAreCountedByTypeAndShownToTheHost)
{
    DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    CardSpell* const spell = duel.Make<CardSpell>("Spe_Played", Player_1, 21);
    CardUnit* const unit = duel.Make<CardUnit>("Uni_Played", Player_1, 22);
    player.IncrementCardPlayedCounter(spell);
    player.IncrementCardPlayedCounter(unit);
    player.CardPlayed(spell);
    EXPECT_EQ(player.GetTotalCardPlayed(Cards::Type_All), 2);
    EXPECT_EQ(player.GetTotalCardPlayed(Cards::Type_Creature), 1);
    EXPECT_EQ(player.GetCardPlayHistory().Size(), 1u);
    EXPECT_EQ(player.GetCardPlayHistory()[0].m_GameplayID, 21u);
    EXPECT_EQ(duel.Handler().Lines("Effect"), std::vector<std::string>{"Effect Spe_Played Spe_Played 0 23"});
    player.DecrementCardPlayedCounter(unit);
    EXPECT_EQ(player.GetTotalCardPlayed(Cards::Type_Creature), 0);
    VimbleTest::RecordingAssertHandler asserts;
    player.DecrementCardPlayedCounter(unit);
    EXPECT_TRUE(asserts.Saw("it != m_CardsPlayedThisTurn.End()"));
    EXPECT_EQ(player.GetTotalCardPlayed(Cards::Type_Creature), -1);
}

TEST(PlayerTest, AMulliganRedrawsTheWholeHandOnceWithTheSidesOwnStream)
{
    DuelScope duel;
    duel.Controller().Init();
    const S32 seed = 5;
    duel.Controller().InitRandomGenerator(&seed, &seed);
    duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
    Player& player = duel.GetPlayer(Player_1);
    for (U32 index = 0; index < 8; ++index)
    {
        CardSpell* const spell = duel.Make<CardSpell>("Spe_Deck", Player_1, 30 + index);
        player.GetLibrary().AddCard(spell, false);
    }
    player.DrawStartingHand();
    ASSERT_EQ(player.GetHand().GetCount(), 6u);
    const S32 draws = RandomGenerator::GetRandIntCallCount();

    player.Mulligan(false, true, true);
    EXPECT_TRUE(player.IsMulliganStarted());
    EXPECT_TRUE(player.IsIPad());
    EXPECT_FALSE(player.IsMulliganDone());
    player.Mulligan(false, false, false);
    EXPECT_TRUE(player.IsMulliganDone());
    EXPECT_FALSE(player.GetMulliganResult());
    EXPECT_EQ(player.GetHand().GetCount(), 6u);
    EXPECT_EQ(player.GetLibrary().GetCount(), 2u);
    // The reshuffle draws from the mulligan stream, not the counted main one.
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws);
    EXPECT_EQ(duel.Handler().Lines("OnTimeoutWarning"), std::vector<std::string>{"OnTimeoutWarning 4 0"});
}

TEST(PlayerTest, AComputerPlayerEndsItsTurnAfterItsDelayWhenItHasNothingToPlay)
{
    TestClock clock;
    DuelScope duel;
    duel.StartDuel(Player_Both, true, false);
    Quill& controller = duel.Controller();
    Player& computer = duel.GetPlayer(Player_1);
    ASSERT_FALSE(computer.IsAIReady());
    computer.ProcessAI();
    EXPECT_TRUE(duel.Handler().Sent().empty());
    clock.Advance(1500);
    EXPECT_TRUE(computer.IsAIReady());
    const S32 draws = RandomGenerator::GetRandIntCallCount();
    computer.ProcessAI();
    EXPECT_EQ(duel.Handler().Sent(), std::vector<std::string>{"NEXTPHASE 0 0\n"});
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
    // The next wait was drawn from the main stream.
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws + 1);
    // Not its turn: nothing.
    clock.Advance(5000);
    computer.ProcessAI();
    EXPECT_EQ(duel.Handler().Sent().size(), 1u);
}
