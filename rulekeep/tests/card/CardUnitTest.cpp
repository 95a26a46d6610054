#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;
} // namespace

TEST(CardUnitTest, TheDamageFlagsFollowTheEffectiveUnitTypes)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    unit->SetUnitType(Unit::Type_Shooter | Unit::Type_Magic);
    EXPECT_EQ(unit->GetDamageFlags(), Damage::Creature | Damage::Shooter | Damage::Magic);
    unit->GetEffectiveModifiers().AddSubTypeModifier(Unit::Type_Flyer, Static, unit, Ability_Invalid, false, false);
    EXPECT_EQ(unit->GetDamageFlags(), Damage::Creature | Damage::Shooter | Damage::Magic | Damage::Flyer);
    EXPECT_TRUE(unit->IsUnitOfType(Unit::Type_Flyer, Unit::Type_None));
    EXPECT_FALSE(unit->IsUnitOfType(Unit::Type_Melee, Unit::Type_None));
    EXPECT_FALSE(unit->IsUnitOfType(Unit::Type_Shooter, Unit::Type_Magic));
    unit->SetUnitType(Unit::Type_None);
    unit->GetEffectiveModifiers().Clear(true);
    EXPECT_EQ(unit->GetDamageFlags(), Damage::Creature);
}

TEST(CardUnitTest, AttackAndRetaliationCountCountersAndModifiersAndStayAtZeroOrAbove)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    unit->SetAttack(3);
    unit->SetRetaliate(2);
    CardModifierList& effective = unit->GetEffectiveModifiers();
    effective.AddCounter(CardModifier_Counter::Enrage, 2, Ability_Invalid);
    effective.AddCounter(CardModifier_Counter::Fierce, 1, Ability_Invalid);
    effective.AddCounter(CardModifier_Counter::Crippling, 1, Ability_Invalid);
    EXPECT_EQ(unit->GetAttack(), 5);
    EXPECT_EQ(unit->GetRetaliate(), 3);
    effective.AddAttackModifier(IntOperator(2.0f, IntOperator::Multiply), Static, unit, Ability_Invalid, false, false);
    effective.AddRetaliateModifier(IntOperator(-9), Static, unit, Ability_Invalid, false, false);
    EXPECT_EQ(unit->GetAttack(), 10);
    EXPECT_EQ(unit->GetRetaliate(), 0);
    effective.AddAbilityModifier(Ability_AttackWithRetaliate, Static, unit, false, Ability_Invalid, false, false);
    EXPECT_EQ(unit->GetAttack(), 0);
    EXPECT_EQ(unit->GetUnmodifiedAttack(), 3);
    // The counters of the own list are the unit's counters.
    unit->AddCounter(CardModifier_Counter::Enrage, 4, Ability_Invalid);
    EXPECT_EQ(unit->GetEnrageCounter(), 4);
}

TEST(CardUnitTest, AUnitReadsItsTypesValuesAndHitPoints)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    const RulekeepTest::ParsedXml xml("<Card SubType=\"Melee|Flyer\" Attack=\"4\" Retaliate=\"1\" HP=\"6\">"
                                      "<AttackCondition Operator=\"GreaterThan\" ValueA=\"2\" ValueB=\"1\"/></Card>");
    unit->ParseTypeSpecificCardInfo(xml.Root());
    EXPECT_EQ(unit->GetUnitType(), Unit::Type_Melee | Unit::Type_Flyer);
    EXPECT_EQ(unit->GetUnmodifiedAttack(), 4);
    EXPECT_EQ(unit->GetLastAliveAttack(), 4);
    EXPECT_EQ(unit->GetLastAliveRetaliate(), 1);
    EXPECT_EQ(unit->GetDamageableComponent()->GetBaseMaxHP(), 6);
    EXPECT_NE(unit->GetAttackCondition(), nullptr);

    VimbleTest::RecordingAssertHandler recorder;
    const RulekeepTest::ParsedXml missing("<Card SubType=\"Melee\" Retaliate=\"2\"/>");
    unit->ParseTypeSpecificCardInfo(missing.Root());
    EXPECT_EQ(recorder.Count(), 2u); // no Attack, no HP
    EXPECT_EQ(unit->GetUnmodifiedAttack(), 4);
    EXPECT_EQ(unit->GetDamageableComponent()->GetBaseMaxHP(), 6);
}

TEST(CardUnitTest, AnInstanceOwnsItsDeployStepsAndAttackCondition)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    const RulekeepTest::ParsedXml xml("<Card Attack=\"1\" Retaliate=\"1\" HP=\"2\">"
                                      "<AttackCondition Operator=\"GreaterThan\" ValueA=\"2\" ValueB=\"1\"/></Card>");
    unit->ParseTypeSpecificCardInfo(xml.Root());
    ASSERT_NE(unit->GetDeployTargetInfo(), nullptr);
    EXPECT_EQ(unit->GetDeployTargetInfo()->GetCard(), unit);
    Card* const instance = unit->DuplicateCard();
    ASSERT_NE(instance, nullptr);
    duel.Keep(instance, Player_1);
    CardUnit* const copy = instance->GetUnitCard();
    ASSERT_EQ(copy->GetDeployTargetInfoList().Size(), 1u);
    EXPECT_NE(copy->GetDeployTargetInfo(), unit->GetDeployTargetInfo());
    EXPECT_EQ(copy->GetDeployTargetInfo()->GetCard(), copy);
    EXPECT_EQ(copy->GetDeployTargetInfoList().GetCardToAffect(), copy);
    ASSERT_NE(copy->GetAttackCondition(), nullptr);
    EXPECT_NE(copy->GetAttackCondition(), unit->GetAttackCondition());
    EXPECT_EQ(copy->GetAttackCondition()->GetCard(), copy);
}

TEST(CardUnitTest, TheTurnMarksLastUntilTheControllersNextTurnOrAReset)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    const auto mark = [unit]()
    {
        unit->SetAttackedThisTurn(true, true);
        unit->SetMovedThisTurn(true);
        unit->SetEvadedThisTurn(true);
        unit->SetDeployedThisTurn(true);
    };
    mark();
    duel.Controller().SetActivePlayer(Player_2, false);
    unit->OnTurnBegin(1);
    EXPECT_TRUE(unit->HasAttackedThisTurn());
    EXPECT_TRUE(unit->HasAttackedHeroThisTurn());
    duel.Controller().SetActivePlayer(Player_1, false);
    unit->OnTurnBegin(2);
    EXPECT_FALSE(unit->HasAttackedThisTurn());
    EXPECT_FALSE(unit->IsMovedThisTurn());
    EXPECT_FALSE(unit->HasEvadedThisTurn());
    EXPECT_FALSE(unit->IsDeployedThisTurn());
    mark();
    unit->ResetCard();
    EXPECT_FALSE(unit->HasAttackedHeroThisTurn());
    EXPECT_FALSE(unit->IsMovedThisTurn());
    EXPECT_FALSE(unit->IsDeployedThisTurn());
}

TEST(CardUnitTest, AUnitInPlayShowsItsNewValuesAndRemembersThem)
{
    RulekeepTest::DuelScope duel;
    CardUnit* const unit = duel.Make<CardUnit>("Unit");
    unit->SetAttack(3);
    unit->SetRetaliate(2);
    unit->GetDamageableComponent()->SetBaseMaxHP(5);
    unit->UpdateCardInfo(); // out of play: shown, not reported
    EXPECT_EQ(unit->GetInfo().GetAttack(), 3);
    EXPECT_TRUE(duel.Handler().Lines("OnUnit").empty());
    Battleground& board = duel.Board();
    board.DeployToBattlegroundPosition(unit, board.GetAbsoluteBattlegroundPosition(2, 1));
    unit->GetEffectiveModifiers().AddAttackModifier(IntOperator(2), Static, unit, Ability_Invalid, false, false);
    unit->GetEffectiveModifiers().AddRetaliateModifier(IntOperator(-1), Static, unit, Ability_Invalid, false, false);
    unit->GetDamageableComponent()->SetDamage(1);
    unit->UpdateCardInfo();
    EXPECT_EQ(duel.Handler().Lines("OnUnit"),
              (std::vector<std::string>{"OnUnitAttackChanged Unit 2", "OnUnitRetaliateChanged Unit -1"}));
    EXPECT_EQ(unit->GetInfo().GetRetaliate(), 1);
    EXPECT_EQ(unit->GetInfo().GetRemainingHP(), 4);
    EXPECT_EQ(unit->GetInfo().GetMaxHP(), 5);
    EXPECT_EQ(unit->GetLastAliveAttack(), 5);
    EXPECT_EQ(unit->GetLastAliveRemainingHP(), 4);
    EXPECT_EQ(unit->GetLastAliveBattlegroundPosition(), board.GetAbsoluteBattlegroundPosition(2, 1));
}

TEST(CardUnitTest, ASpellOfASchoolDealsDamageOfThatSchool)
{
    RulekeepTest::DuelScope duel;
    CardSpell* const spell = duel.Make<CardSpell>("Spell");
    const RulekeepTest::ParsedXml water("<Card School=\"Water\"/>");
    spell->ParseTypeSpecificCardInfo(water.Root());
    EXPECT_EQ(spell->GetDamageFlags(), Damage::Water | Damage::Spell | Damage::Magic);
    VimbleTest::RecordingAssertHandler recorder;
    spell->SetSchool(Cards::School_Fire | Cards::School_Air);
    spell->UpdateSchoolDamageFlag();
    EXPECT_EQ(spell->GetDamageFlags(), Damage::Water | Damage::Spell | Damage::Magic);
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{" / GameplayError: Undefined spell schools\n"}));
}

TEST(CardUnitTest, AnEventInPlayBelongsToTheActivePlayerAndComesBackEachTurn)
{
    RulekeepTest::DuelScope duel;
    CardEvent* const event = duel.Make<CardEvent>("Event");
    event->OnTurnBegin(1);
    EXPECT_TRUE(duel.Handler().MovedToBoard().empty());
    duel.Board().AddCard(event, false);
    event->OnChangeActivePlayer(Player_2);
    EXPECT_EQ(event->GetController(), Player_2);
    event->OnTurnBegin(2);
    ASSERT_EQ(duel.Handler().MovedToBoard().size(), 1u);
    EXPECT_EQ(duel.Handler().MovedToBoard()[0], event);
}

TEST(CardUnitTest, ABuildingCanBeBuiltWhereTheBoardHasRoom)
{
    RulekeepTest::DuelScope duel;
    CardBuilding* const building = duel.Make<CardBuilding>("Building");
    EXPECT_TRUE(building->CanBuild(Player_1));
    ASSERT_NE(building->GetBuildTargetInfo(), nullptr);
    EXPECT_EQ(building->GetBuildTargetInfo()->GetCard(), building);
    Card* const copy = building->DuplicateCard();
    duel.Keep(copy, Player_1);
    EXPECT_EQ(copy->GetBuildingCard()->GetBuildTargetInfo()->GetCard(), copy);
    for (S32 line = 0; line < 4; ++line)
    {
        for (S32 column = 0; column < 4; ++column)
            duel.Board().GetAbsoluteBattlegroundPosition(line, column)->SetState(BattlegroundPosition::PosState_Locked);
    }
    EXPECT_FALSE(building->CanBuild(Player_1));
}
