#include "rulekeep/player/Player.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/quill/Quill.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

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
