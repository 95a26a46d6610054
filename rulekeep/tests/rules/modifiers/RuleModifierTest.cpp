#include "rulekeep/rules/modifiers/RuleModifier.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/modifiers/EndGameConditionModifier.h"
#include "rulekeep/rules/modifiers/IncreaseResourcesModifier.h"
#include "rulekeep/rules/modifiers/StartingLifeModifier.h"
#include "rulekeep/rules/modifiers/StartingPlayerModifier.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/ModifierTestScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>

using RulekeepTest::ModifierTestScope;
using Vimble::S32;

namespace
{
class RuleModifierTest : public ::testing::Test
{
protected:
    static Quill& Controller() { return *Quill::Instance(); }

    ModifierTestScope m_Scope;
};
} // namespace

TEST_F(RuleModifierTest, AModifierIsAnInactiveEntityHeardAfterPlayersAndDefaultEntities)
{
    const auto modifier = ModifierTestScope::Make<StartingLifeModifier>(R"(<RuleModifier Type="StartingLife"/>)");
    EXPECT_EQ(modifier->GetPriority(), GameEntity::Priority_RuleModifier);
    EXPECT_FALSE(modifier->IsActive());
    EXPECT_EQ(modifier->GetType(), RuleModifierType_StartingLife);
    EXPECT_EQ(modifier->GetPlayer(), Player_1);
    EXPECT_EQ(modifier->GetRule(), nullptr);

    modifier->Enable(true);
    EXPECT_TRUE(modifier->IsActive());
    EXPECT_TRUE(GameEntityManager::Instance()->IsRegisteredEntity(modifier.get()));
    modifier->Enable(false);
    EXPECT_FALSE(GameEntityManager::Instance()->IsRegisteredEntity(modifier.get()));
}

TEST_F(RuleModifierTest, ADestroyedModifierIsNeverLeftRegistered)
{
    auto modifier = ModifierTestScope::Make<IncreaseResourcesModifier>(R"(<RuleModifier Type="IncreaseResources"/>)");
    const RuleModifier* const address = modifier.get();
    modifier->Enable(true);
    modifier.reset();
    EXPECT_FALSE(GameEntityManager::Instance()->IsRegisteredEntity(address));
}

TEST_F(RuleModifierTest, NumbersAndSidesReadAsEachKindSays)
{
    struct Case
    {
        const char* xml;
        EPlayers player;
        S32 value;
    };
    const Case lives[] = {
        {R"(<RuleModifier Type="StartingLife" Player="1" Value="12"/>)", Player_2, 12},
        {R"(<RuleModifier Type="StartingLife"/>)", Player_1, 20},
        {R"(<RuleModifier Type="StartingLife" Player="Player_2" Value=" -7x"/>)", Player_1, -7},
        {R"(<RuleModifier Type="StartingLife" Player="5" Value="none"/>)", EPlayers(5), 0},
    };
    for (const Case& c : lives)
    {
        SCOPED_TRACE(c.xml);
        const auto modifier = ModifierTestScope::Make<StartingLifeModifier>(c.xml);
        EXPECT_EQ(modifier->GetPlayer(), c.player);
        EXPECT_EQ(modifier->GetLife(), c.value);
    }
    const Case resources[] = {
        {R"(<RuleModifier Type="IncreaseResources" Player="0" Amount="2"/>)", Player_1, 2},
        {R"(<RuleModifier Type="IncreaseResources" Player="1"/>)", Player_2, 1},
        {R"(<RuleModifier Type="IncreaseResources" Amount="-3"/>)", Player_1, -3},
    };
    for (const Case& c : resources)
    {
        SCOPED_TRACE(c.xml);
        const auto modifier = ModifierTestScope::Make<IncreaseResourcesModifier>(c.xml);
        EXPECT_EQ(modifier->GetPlayer(), c.player);
        EXPECT_EQ(modifier->GetAmount(), c.value);
    }
    const Case starters[] = {
        {R"(<RuleModifier Type="StartingPlayer" Player="player_2"/>)", Player_2, 0},
        {R"(<RuleModifier Type="StartingPlayer" Player="Player_1"/>)", Player_1, 0},
        {R"(<RuleModifier Type="StartingPlayer" Player="1"/>)", Player_Invalid, 0},
        {R"(<RuleModifier Type="StartingPlayer"/>)", Player_Invalid, 0},
    };
    for (const Case& c : starters)
    {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(ModifierTestScope::Make<StartingPlayerModifier>(c.xml)->GetStartingPlayer(), c.player);
    }
}

TEST_F(RuleModifierTest, ANumberBeyondThirtyTwoBitsIsReportedAsBadDataAndReadAsZero)
{
    struct Case
    {
        const char* value;
        S32 life;
        size_t reports;
    };
    const Case cases[] = {
        {"2147483647", 2147483647, 0},
        {"-2147483648", -2147483647 - 1, 0},
        {"2147483648", 0, 1},
        {" -2147483649x", 0, 1},
        {"022222222222222222222222", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        VimbleTest::RecordingAssertHandler reports;
        const std::string xml = std::string(R"(<RuleModifier Type="StartingLife" Value=")") + c.value + R"("/>)";
        EXPECT_EQ(ModifierTestScope::Make<StartingLifeModifier>(xml.c_str())->GetLife(), c.life);
        ASSERT_EQ(reports.Count(), c.reports);
        if (c.reports != 0)
            EXPECT_EQ(reports.Records()[0].message,
                      std::string("GameplayError: XML Parsing: Value=\"") + c.value + "\" is beyond 32 bits\n");
    }
}

TEST_F(RuleModifierTest, TheEndGameConditionKnowsOneValueAndReportsAnyOther)
{
    EXPECT_EQ(ModifierTestScope::Make<EndGameConditionModifier>(
                  R"(<RuleModifier Type="EndGameCondition" Value="ontutorialhelpersdone"/>)")
                  ->GetCondition(),
              EndGameConditionModifier::OnTutorialHelpersDone);
    EXPECT_EQ(
        ModifierTestScope::Make<EndGameConditionModifier>(R"(<RuleModifier Type="EndGameCondition"/>)")->GetCondition(),
        EndGameConditionModifier::EndGameCondition_None);
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(ModifierTestScope::Make<EndGameConditionModifier>(
                  R"(<RuleModifier Type="EndGameCondition" Value="OnHeroFallen"/>)")
                  ->GetCondition(),
              EndGameConditionModifier::EndGameCondition_None);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Unknown EndGameCondition Type : OnHeroFallen\n");
}

TEST_F(RuleModifierTest, StartingLifeSetsTheHerosBaseHitPointsWhetherActiveOrNot)
{
    CardHero hero(GP_CARD_ID(9), "Her_Warden");
    Controller().GetBattleground()->SetHero(Player_2, &hero);
    ModifierTestScope::Make<StartingLifeModifier>(R"(<RuleModifier Type="StartingLife" Player="1" Value="12"/>)")
        ->Apply();
    EXPECT_EQ(hero.GetDamageableComponent()->GetBaseMaxHP(), 12);
    EXPECT_EQ(Controller().GetPlayer(Player_2)->GetLife(), 12);

    // No hero for Player_1 and no side 5: nothing happens.
    ModifierTestScope::Make<StartingLifeModifier>(R"(<RuleModifier Type="StartingLife" Player="0"/>)")->Apply();
    ModifierTestScope::Make<StartingLifeModifier>(R"(<RuleModifier Type="StartingLife" Player="5"/>)")->Apply();
    EXPECT_EQ(hero.GetDamageableComponent()->GetBaseMaxHP(), 12);
    Controller().GetBattleground()->RemoveCard(&hero);
    Controller().GetBattleground()->SetHero(Player_2, nullptr);
}

TEST_F(RuleModifierTest, IncreaseResourcesRaisesTheSidesProductionEveryTimeItIsApplied)
{
    const auto modifier = ModifierTestScope::Make<IncreaseResourcesModifier>(
        R"(<RuleModifier Type="IncreaseResources" Player="1" Amount="2"/>)");
    modifier->Apply();
    modifier->Apply();
    EXPECT_EQ(Controller().GetPlayer(Player_2)->GetResourcesProduction(), 4);
    EXPECT_EQ(Controller().GetPlayer(Player_1)->GetResourcesProduction(), 0);
    ModifierTestScope::Make<IncreaseResourcesModifier>(R"(<RuleModifier Type="IncreaseResources" Player="2"/>)")
        ->Apply();
    EXPECT_EQ(Controller().GetPlayer(Player_2)->GetResourcesProduction(), 4);
}

TEST_F(RuleModifierTest, TheStartingPlayerActsOnceWhileActive)
{
    // Player_2 enters the duel with a production of 1.
    Controller().GetPlayer(Player_2)->IncreaseResourcesProduction(IntOperator(1));
    const auto modifier =
        ModifierTestScope::Make<StartingPlayerModifier>(R"(<RuleModifier Type="StartingPlayer" Player="Player_2"/>)");
    modifier->Apply();
    EXPECT_EQ(Controller().GetCurrentPlayer(), Player_1); // inactive: nothing

    modifier->Enable(true);
    modifier->Apply();
    EXPECT_EQ(Controller().GetCurrentPlayer(), Player_2);
    EXPECT_EQ(Controller().GetTurnCounter(), 0u);
    EXPECT_EQ(Controller().GetPlayer(Player_2)->GetResourcesProduction(), 0);
    EXPECT_EQ(Controller().GetPlayer(Player_1)->GetResourcesProduction(), 1);
    EXPECT_FALSE(modifier->IsActive());

    const auto nobody = ModifierTestScope::Make<StartingPlayerModifier>(R"(<RuleModifier Type="StartingPlayer"/>)");
    nobody->Enable(true);
    nobody->Apply();
    EXPECT_EQ(Controller().GetCurrentPlayer(), Player_2);
    EXPECT_EQ(Controller().GetPlayer(Player_1)->GetResourcesProduction(), 1);
    EXPECT_FALSE(nobody->IsActive());
}

TEST_F(RuleModifierTest, TheEndGameConditionEndsTheDuelOnlyOutsideTheScriptedMode)
{
    const auto modifier = ModifierTestScope::Make<EndGameConditionModifier>(
        R"(<RuleModifier Type="EndGameCondition" Value="OnTutorialHelpersDone"/>)");
    modifier->Apply();
    EXPECT_FALSE(Controller().IsEnded()); // inactive

    modifier->Enable(true);
    TutorialManager::Instance()->SetScriptedMode(true);
    modifier->Apply();
    EXPECT_FALSE(Controller().IsEnded());
    EXPECT_TRUE(modifier->IsActive());

    TutorialManager::Instance()->SetScriptedMode(false);
    modifier->Apply();
    EXPECT_TRUE(Controller().IsEnded());
    EXPECT_EQ(Controller().GetWinner(), Player_1);
    EXPECT_FALSE(modifier->IsActive());
}

TEST_F(RuleModifierTest, AnEndGameConditionWithoutConditionNeverEndsTheDuel)
{
    const auto modifier =
        ModifierTestScope::Make<EndGameConditionModifier>(R"(<RuleModifier Type="EndGameCondition"/>)");
    modifier->Enable(true);
    modifier->Apply();
    EXPECT_FALSE(Controller().IsEnded());
    EXPECT_TRUE(modifier->IsActive());
}
