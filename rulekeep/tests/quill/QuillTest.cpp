#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <vector>

using RulekeepTest::RulesLibraryScope;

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
