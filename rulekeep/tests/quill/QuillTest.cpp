#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/random/RandomGenerator.h"

#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class ViewHandler : public QuillCallbackHandler
{
public:
    bool DrawCardEnabled() override { return false; }
};
} // namespace

TEST(QuillTest, WithoutARegisteredHandlerTheRulesReachTheDefaultOnes)
{
    RulesLibraryScope rules;
    const Quill* const controller = Quill::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
    EXPECT_EQ(controller->GetServerCallbackHandler(), Quill::GetDefaultServerCallbackHandler());
    EXPECT_TRUE(controller->GetCallbackHandler()->DrawCardEnabled());
    EXPECT_FALSE(controller->HasCallbackHandler());
    EXPECT_FALSE(controller->IsServerSide());
}

TEST(QuillTest, ARegisteredHandlerServesUntilItIsWithdrawn)
{
    RulesLibraryScope rules;
    ViewHandler view;
    Quill* const controller = Quill::Instance();
    controller->SetCallbackHandler(&view);
    EXPECT_EQ(controller->GetCallbackHandler(), &view);
    EXPECT_FALSE(controller->GetCallbackHandler()->DrawCardEnabled());
    controller->SetCallbackHandler(nullptr);
    EXPECT_EQ(controller->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
}

TEST(QuillTest, TheControllerIsServerSideExactlyWhileAServerHandlerIsRegistered)
{
    RulesLibraryScope rules;
    QuillServerCallbackHandler server;
    Quill* const controller = Quill::Instance();
    controller->SetServerCallbackHandler(&server);
    EXPECT_TRUE(controller->IsServerSide());
    EXPECT_EQ(controller->GetServerCallbackHandler(), &server);
    controller->SetServerCallbackHandler(nullptr);
    EXPECT_FALSE(controller->IsServerSide());
}

TEST(QuillTest, TheRegistrationsEndWithTheController)
{
    RulesLibraryScope rules;
    ViewHandler view;
    Quill::Instance()->SetCallbackHandler(&view);
    Quill::ShutDown();
    EXPECT_EQ(Quill::GetExisting(), nullptr);
    EXPECT_EQ(Quill::Instance()->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
}

namespace
{
class ActivePlayerHandler : public QuillCallbackHandler
{
public:
    void ActivePlayerChanged(EPlayers player) override { m_Players.push_back(player); }
    std::vector<EPlayers> m_Players;
};

class ActivePlayerServer : public QuillServerCallbackHandler
{
public:
    void ActivePlayerChanged(EPlayers player) override { m_Players.push_back(player); }
    std::vector<EPlayers> m_Players;
};

class ActivePlayerEntity : public GameEntity
{
public:
    void OnChangeActivePlayer(EPlayers player) override { m_Players.push_back(player); }
    std::vector<EPlayers> m_Players;
};
} // namespace

TEST(QuillTest, TheActivePlayerIsToldToTheHostTheServerAndTheEntities)
{
    RulesLibraryScope rules;
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    ActivePlayerHandler host;
    ActivePlayerServer server;
    ActivePlayerEntity entity;
    entity.SetActive(true);
    Quill* const controller = Quill::Instance();
    controller->SetCallbackHandler(&host);
    controller->SetServerCallbackHandler(&server);
    controller->SetOwnPlayerAndAuthority(Player_1, Player_1);

    controller->SetActivePlayer(Player_2, false);
    controller->SetActivePlayer(Player_2, true);
    EXPECT_EQ(controller->GetCurrentPlayer(), Player_2);
    EXPECT_EQ(controller->GetOwnerPlayer(), Player_1);
    EXPECT_EQ(controller->GetTurnCounter(), 1u);
    EXPECT_EQ(host.m_Players, (std::vector<EPlayers>{Player_2, Player_2}));
    EXPECT_EQ(server.m_Players, host.m_Players);
    EXPECT_EQ(entity.m_Players, host.m_Players);
    EXPECT_EQ(log.Lines().back(),
              "GameplayTrace: SetActivePlayer: CurrentPlayer == Player_2 | OwnerPlayer == Player_1\n");
    GameplayLogger::Instance()->UnregisterLogImplementation();
}

TEST(QuillTest, OnASharedScreenTheOwnerFollowsTheTurn)
{
    RulesLibraryScope rules;
    Quill* const controller = Quill::Instance();
    EXPECT_EQ(controller->GetAuthority(), Quill::Authority_Both);
    EXPECT_EQ(controller->GetOwnerPlayer(), Player_Invalid);
    controller->SetActivePlayer(Player_2, false);
    EXPECT_EQ(controller->GetOwnerPlayer(), Player_2);
}

TEST(QuillTest, AnEntityIsRemovedWithTheRemovedCardThatHoldsIt)
{
    RulesLibraryScope rules;
    CardSpell card(GP_CARD_ID(1), "Spe_001");
    GameEntity list;
    GameEntity listOfList;
    list.SetParent(&card);
    listOfList.SetParent(&list);
    Quill* const controller = Quill::Instance();
    EXPECT_FALSE(controller->IsRemovedEntity(&listOfList));
    EXPECT_TRUE(controller->AddRemovedCard(&card));
    EXPECT_FALSE(controller->AddRemovedCard(&card));
    for (const GameEntity* entity : std::initializer_list<const GameEntity*>{&card, &list, &listOfList})
        EXPECT_TRUE(controller->IsRemovedEntity(entity));
    const GameEntity stranger;
    EXPECT_FALSE(controller->IsRemovedEntity(&stranger));
}

TEST(QuillTest, TheEndOfADuelEndsTheRegistryAndItsIds)
{
    RulesLibraryScope rules;
    GameEntity::ResetUniqueIDs();
    GameEntity entity;
    entity.SetActive(true);
    RandomGenerator::Instance()->Init(5, 5);
    Quill::Instance();

    Quill::ShutDown();
    EXPECT_EQ(Quill::GetExisting(), nullptr);
    EXPECT_EQ(GameEntityManager::GetExisting(), nullptr);
    EXPECT_EQ(RandomGenerator::GetExisting(), nullptr);
    EXPECT_FALSE(entity.IsActive());
    const GameEntity next;
    EXPECT_EQ(next.GetUniqueID(), 100001u);
}

TEST(QuillTest, TheCardsOfAnEndedDuelLeaveTheCardRegistry)
{
    RulesLibraryScope rules;
    CardManager* const cards = CardManager::Instance();
    Card* const card = QUILL_NEW(CardSpell, GP_CARD_ID(1), "Spe_001");
    Quill::Instance()->GetPlayer(Player_1)->GetHand().AddCard(card, false);
    cards->AddCardInstance(card, true);

    // The hand frees the card; the registry must not reach it afterwards.
    Quill::EndDuel();
    EXPECT_EQ(cards->GetCardInstances().Size(), 0u);
    cards->Update();
}

TEST(QuillTest, PriorityStampsAreHandedOutInOrder)
{
    RulesLibraryScope rules;
    Quill* const controller = Quill::Instance();
    EXPECT_EQ(controller->TakePriorityStamp(), 0u);
    EXPECT_EQ(controller->TakePriorityStamp(), 1u);
}

TEST(QuillTest, LosersDecideTheWinnerAndTwoLosersADraw)
{
    struct Case
    {
        const char* name;
        std::vector<EPlayers> losers;
        Vimble::S32 winner;
    };
    const Case cases[] = {
        {"no loser", {}, Player_Invalid},
        {"Player_2 lost", {Player_2}, Player_1},
        {"Player_1 lost", {Player_1}, Player_2},
        {"both lost", {Player_2, Player_1}, Player_Both},
        {"both lost, then one again", {Player_2, Player_1, Player_2}, Player_Both},
        {"the same loser twice", {Player_1, Player_1}, Player_2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RulesLibraryScope rules;
        Quill* const controller = Quill::Instance();
        for (EPlayers loser : c.losers)
            controller->SetPlayerLost(loser);
        EXPECT_EQ(controller->IsEnded(), !c.losers.empty());
        EXPECT_EQ(controller->GetWinner(), c.winner);
    }
}

TEST(QuillTest, ASurrenderCountsAsEarlyUpToTheFourthTurn)
{
    RulesLibraryScope rules;
    Quill* const controller = Quill::Instance();
    EXPECT_FALSE(controller->IsSurrenderedBeforeThreeTurn());
    controller->SetSurrenderer(Player_2);
    for (int turn = 1; turn <= 5; ++turn)
    {
        controller->SetActivePlayer(turn % 2 ? Player_1 : Player_2, false);
        EXPECT_EQ(controller->IsSurrenderedBeforeThreeTurn(), turn <= 4) << turn;
    }
    EXPECT_EQ(controller->GetSurrenderer(), Player_2);
}

TEST(QuillTest, ThePlayersAndTheBoardAreMadeOnceAndOnlyTwoPlayersExist)
{
    RulesLibraryScope rules;
    Quill* const controller = Quill::Instance();
    Player* const first = controller->GetPlayer(Player_1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPlayerID(), Player_1);
    EXPECT_EQ(controller->GetPlayer(Player_2)->GetPlayerID(), Player_2);
    EXPECT_EQ(controller->GetPlayer(Player_1), first);
    EXPECT_EQ(controller->GetBattleground(), controller->GetBattleground());

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(controller->GetPlayer(Player_Invalid), nullptr);
    EXPECT_TRUE(asserts.Saw("ePlayer < Player_Count"));
}

// [Turn machine] --------------------------------------------------------------

namespace
{
using RulekeepTest::DuelScope;

// The journal's lines that begin with one of the prefixes, in order.
std::vector<std::string> LinesOf(const RulekeepTest::RecordingCallbackHandler& handler,
                                 std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> lines;
    for (const std::string& line : handler.Journal())
    {
        for (const char* prefix : prefixes)
        {
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
    }
    return lines;
}

// The reports of a turn of player that runs from its start to its action phase.
std::vector<std::string> TurnStartOf(EPlayers player)
{
    const std::string p = std::to_string(player);
    return {"ActivePlayerChanged " + p, "PhaseChanged " + p + " 1", "PhaseChanged " + p + " 2",
            "PhaseChanged " + p + " 3", "PhaseChanged " + p + " 4", "PhaseChanged " + p + " 5"};
}
} // namespace

TEST(QuillTest, AFreshControllerHasTheDefaultsOfADuel)
{
    RulesLibraryScope rules;
    const Quill* const controller = Quill::Instance();
    EXPECT_EQ(controller->GetCurrentPlayer(), Player_1);
    EXPECT_EQ(controller->GetOwnerPlayer(), Player_Invalid);
    EXPECT_EQ(controller->GetWinner(), Player_Invalid);
    EXPECT_EQ(controller->GetAuthority(), Quill::Authority_Both);
    EXPECT_EQ(controller->GetTurnTimeoutDelay(), 120u);
    EXPECT_EQ(controller->GetTurnTimeoutWarningDelay(), 30u);
    EXPECT_EQ(controller->GetDuelTimeoutDelay(), 0u);
    EXPECT_TRUE(controller->GetRevealEnabled());
    EXPECT_FALSE(controller->IsInitialised());
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_EQ(Quill::Instance()->GetPlayer(Player_1)->GetPhase(), PlayerPhase_NotStarted);
}

TEST(QuillTest, WithEmptyDecksEachNextphaseEndsOneTurnOfTheOtherPlayer)
{
    DuelScope duel;
    duel.StartDuel();
    Quill& controller = duel.Controller();
    // The first turn begins (phase 1, then the game starts) before the update
    // steps its phases on.
    std::vector<std::string> expected{"PhaseChanged 0 0", "OnMulliganBegin"};
    const auto start = TurnStartOf(Player_1);
    expected.insert(expected.end(), start.begin(), start.end());
    expected.insert(expected.begin() + 4, "GameStarted");
    EXPECT_EQ(LinesOf(duel.Handler(), {"OnMulliganBegin", "PhaseChanged", "ActivePlayerChanged", "GameStarted"}),
              expected);
    EXPECT_EQ(controller.GetTurnCounter(), 1u);
    EXPECT_EQ(duel.GetPlayer(Player_2).GetPhase(), PlayerPhase_OtherPlayersTurn);

    for (U32 turn = 1; turn <= 4; ++turn)
    {
        SCOPED_TRACE(turn);
        const EPlayers active = controller.GetCurrentPlayer();
        const EPlayers next = Quill::GetOtherPlayer(active);
        duel.Handler().ClearJournal();
        controller.HandleAction("nextphase", nullptr);
        std::vector<std::string> phases{"PhaseChanged " + std::to_string(active) + " 6",
                                        "PhaseChanged " + std::to_string(active) + " 7"};
        const auto nextTurn = TurnStartOf(next);
        phases.insert(phases.end(), nextTurn.begin(), nextTurn.end());
        EXPECT_EQ(LinesOf(duel.Handler(), {"PhaseChanged", "ActivePlayerChanged"}), phases);
        EXPECT_EQ(duel.Handler().Sent().size(), turn);
        EXPECT_EQ(duel.Handler().Sent().back(), "NEXTPHASE 0 0\n");
        EXPECT_EQ(controller.GetTurnCounter(), turn + 1);
        EXPECT_EQ(duel.GetPlayer(next).GetPhase(), PlayerPhase_Action);
        EXPECT_EQ(duel.GetPlayer(active).GetPhase(), PlayerPhase_OtherPlayersTurn);
    }
}

TEST(QuillTest, ASurrenderEndsTheGameWithTheOtherPlayerWinning)
{
    DuelScope duel;
    duel.StartDuel();
    Quill& controller = duel.Controller();
    controller.HandleAction("nextphase", nullptr);
    duel.Handler().ClearJournal();
    controller.HandleAction("surrender", nullptr);
    EXPECT_EQ(controller.GetSurrenderer(), Player_2);
    EXPECT_EQ(duel.Handler().Lines("HandleEndGame"), std::vector<std::string>{"HandleEndGame 0"});
    EXPECT_EQ(duel.Handler().Sent().back(), "SURRENDER U1\n");
    // The winner stays unrecorded: a surrender is no loss by the rules.
    EXPECT_EQ(controller.GetWinner(), Player_Invalid);
    EXPECT_FALSE(controller.IsEnded());
}

TEST(QuillTest, StartingTheGameTwiceCountsOneTurn)
{
    DuelScope duel;
    duel.StartDuel();
    duel.Controller().StartGame();
    EXPECT_EQ(duel.Controller().GetTurnCounter(), 1u);
    EXPECT_EQ(duel.Handler().Lines("GameStarted").size(), 1u);
}

TEST(QuillTest, OnlyTheOwnerOrAComputerPlayerActsOutOfASharedScreen)
{
    struct Case
    {
        const char* action;
        std::vector<std::string> sent;
    };
    // Authority Player_1 while Player_2, a human, is active.
    const Case cases[] = {
        {"nextphase", {}},
        {"click c1", {}},
        {"tutorialack", {}},
        {"surrender", {"SURRENDER U0\n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        DuelScope duel;
        duel.StartDuel(Player_1);
        Quill& controller = duel.Controller();
        controller.HandleAction("nextphase", nullptr);
        ASSERT_EQ(controller.GetCurrentPlayer(), Player_2);
        const U32 sentBefore = static_cast<U32>(duel.Handler().Sent().size());
        controller.HandleAction(c.action, nullptr);
        const std::vector<std::string> sent(duel.Handler().Sent().begin() + sentBefore, duel.Handler().Sent().end());
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
        EXPECT_EQ(duel.GetPlayer(Player_2).GetPhase(), PlayerPhase_Action);
    }
}

TEST(QuillTest, APlayerAwaitedOutOfTurnTakesTheInputUntilItIsPopped)
{
    DuelScope duel;
    duel.StartDuel(Player_1);
    Quill& controller = duel.Controller();
    controller.PushInputPlayer(Player_2);
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_2);
    controller.HandleAction("nextphase", nullptr);
    EXPECT_TRUE(duel.Handler().Sent().empty());
    EXPECT_TRUE(controller.PopInputPlayer());
    EXPECT_FALSE(controller.PopInputPlayer());
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_1);
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(duel.Handler().Sent(), std::vector<std::string>{"NEXTPHASE 0 0\n"});
}

TEST(QuillTest, AnExtraTurnGivesTheSamePlayerAnotherTurnAndIsSpentInItsSupplyPhase)
{
    DuelScope duel;
    duel.StartDuel();
    Quill& controller = duel.Controller();
    Player& first = duel.GetPlayer(Player_1);
    first.GainExtraTurn();
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_1);
    EXPECT_EQ(controller.GetTurnCounter(), 2u);
    EXPECT_FALSE(first.HasExtraTurn());
    EXPECT_EQ(first.GetNbTurns(), 2);
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
}

TEST(QuillTest, NoPhaseMovesWhileThePlayerHasAnOpenTransaction)
{
    DuelScope duel;
    duel.StartDuel();
    duel.HoldTransactions();
    Quill& controller = duel.Controller();
    Player& second = duel.GetPlayer(Player_2);
    second.AddTransaction(second.CreateTransaction(nullptr, nullptr, false));
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
    EXPECT_EQ(second.GetPhase(), PlayerPhase_TurnStart);
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(second.GetPhase(), PlayerPhase_TurnStart);
    EXPECT_EQ(duel.Handler().Sent().size(), 1u);
}

TEST(QuillTest, PhasesZeroAndEightDoNotMove)
{
    DuelScope duel;
    Quill& controller = duel.Controller();
    controller.Init();
    controller.StartMulliganPhase();
    for (const EPlayers player : {Player_1, Player_2})
        EXPECT_EQ(duel.GetPlayer(player).GetPhase(), PlayerPhase_Mulligan);
    controller.NextPhase(0);
    EXPECT_EQ(duel.GetPlayer(Player_1).GetPhase(), PlayerPhase_Mulligan);
    EXPECT_TRUE(controller.IsUpdateRequested());
    EXPECT_TRUE(controller.IsInMulliganPhase());
    EXPECT_EQ(controller.GetTurnTimeoutDelay(), 40u);
}

TEST(QuillTest, TheStartingPlayerIsDrawnFromTheMainStream)
{
    // Seeds whose first draw in [0, 101) is 50 and 51.
    S32 seeds[2] = {0, 0};
    for (S32 seed = 1; seeds[0] == 0 || seeds[1] == 0; ++seed)
    {
        const S32 draw = RandomGenerator::Stream(seed).RandInt(0, 101);
        if (draw == 50 || draw == 51)
            seeds[draw - 50] = seed;
    }
    for (const bool hostStarts : {true, false})
    {
        RulesLibraryScope rules;
        Quill* const controller = Quill::Instance();
        const S32 seed = seeds[hostStarts ? 0 : 1];
        controller->InitRandomGenerator(&seed, nullptr);
        EXPECT_EQ(controller->DecideStartingPlayer(), hostStarts) << seed;
        EXPECT_EQ(controller->HostIsStartingPlayer(), hostStarts);
    }
}

TEST(QuillTest, TheGeneratorIsSeededOnceAndTheHostsFlagNeedsItSeeded)
{
    RulesLibraryScope rules;
    RulekeepTest::TestClock clock;
    clock.SetCalendarTime(0x100000007);
    Quill* const controller = Quill::Instance();
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_TRUE(controller->HostIsStartingPlayer());
        EXPECT_TRUE(asserts.Saw("IsReadyForNewGame()"));
    }
    EXPECT_FALSE(controller->IsReadyForNewGame());
    controller->InitRandomGenerator(nullptr, nullptr);
    EXPECT_TRUE(controller->IsReadyForNewGame());
    // The calendar's low 32 bits, stored negated.
    EXPECT_EQ(RandomGenerator::Instance()->GetSeed(), -7);
    const S32 other = 99;
    controller->InitRandomGenerator(&other, &other);
    EXPECT_EQ(RandomGenerator::Instance()->GetSeed(), -7);
}

TEST(QuillTest, ACardInTwoZonesIsReportedAtTheEndOfAnUpdate)
{
    DuelScope duel;
    CardSpell* const spell = duel.Make<CardSpell>("Spe_Twice");
    duel.GetPlayer(Player_1).GetHand().GetAllCards().AddCard(spell);
    duel.GetPlayer(Player_1).GetGraveyard().GetAllCards().AddCard(spell);
    VimbleTest::RecordingAssertHandler asserts;
    duel.Controller().Update();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Game/Gameplay/Card is in two GetCard() holder !\n"});
    duel.GetPlayer(Player_1).GetGraveyard().GetAllCards().RemoveCard(spell);
    duel.GetPlayer(Player_1).GetHand().GetAllCards().RemoveCard(spell);
}

TEST(QuillTest, EveryFurtherHolderOfACardIsReportedAndAHeroOnlyInAZoneAsWell)
{
    // The holders of a case's one card, each told apart from the first.
    enum Holder
    {
        HeroSlot,
        HandZone,
        LibraryZone,
        GraveyardZone,
        FirstCell,
    };
    const struct Case
    {
        std::vector<Holder> holders;
        std::size_t reports;
    } cases[] = {
        {{HandZone}, 0},
        {{HandZone, GraveyardZone}, 1},
        {{HandZone, LibraryZone, GraveyardZone}, 2},
        {{HeroSlot, HandZone}, 1},
        {{LibraryZone, FirstCell}, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.reports);
        DuelScope duel;
        CardHero* const hero = duel.Make<CardHero>("Her_Twice");
        Player& player = duel.GetPlayer(Player_1);
        CardVector* const zones[] = {nullptr, &player.GetHand().GetAllCards(), &player.GetLibrary().GetAllCards(),
                                     &player.GetGraveyard().GetAllCards(), nullptr};
        BattlegroundPosition& cell = *duel.Board().GetPositionFromID(0);
        const auto hold = [&](Holder holder, bool held)
        {
            if (holder == HeroSlot)
                duel.Board().SetHero(Player_1, held ? hero : nullptr);
            else if (holder == FirstCell && held)
                cell.AddCard(hero);
            else if (holder == FirstCell)
                cell.RemoveCard(hero);
            else if (held)
                zones[holder]->AddCard(hero);
            else
                zones[holder]->RemoveCard(hero);
        };
        for (const Holder holder : test.holders)
            hold(holder, true);
        VimbleTest::RecordingAssertHandler asserts;
        duel.Controller().Update();
        // A card on a cell without its place on the board has the board's
        // own checks report as well.
        const std::vector<std::string> reports = asserts.ConditionsAndMessages();
        EXPECT_EQ(std::count(reports.begin(), reports.end(),
                             " / GameplayError: Game/Gameplay/Card is in two GetCard() holder !\n"),
                  static_cast<std::ptrdiff_t>(test.reports));
        for (const Holder holder : test.holders)
            hold(holder, false);
        duel.Board().GetAllCards().RemoveCard(hero);
    }
}
