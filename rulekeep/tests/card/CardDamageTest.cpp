// A card's damage, attachments and removal: the hero's protector, damage
// reports and forecasts, attaching and detaching, moving an attached spell,
// ongoing durations, turn counters and planned removals.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Vimble::S32;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;

class CardDamageTest : public ::testing::Test
{
protected:
    CardUnit* UnitAt(const char* name, EPlayers player, S32 line, S32 column, S32 hp = 5)
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>(name, player);
        unit->GetDamageableComponent()->SetBaseMaxHP(hp);
        m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column));
        unit->SetActive(true);
        return unit;
    }

    CardHero* HeroOf(EPlayers player, S32 hp)
    {
        CardHero* const hero = m_Duel.Make<CardHero>(player == Player_1 ? "Hero1" : "Hero2", player);
        hero->GetDamageableComponent()->SetBaseMaxHP(hp);
        m_Duel.Board().SetHero(player, hero);
        hero->SetActive(true);
        return hero;
    }

    RulekeepTest::DuelScope m_Duel;
};
} // namespace

TEST_F(CardDamageTest, AProtectorTakesItsShareOfTheDamageToItsHero)
{
    CardHero* const hero = HeroOf(Player_1, 20);
    CardUnit* const enemy = UnitAt("Enemy", Player_2, 1, 1);
    struct Case
    {
        S32 value;
        S32 protectorDamage;
        S32 heroDamage;
    } const cases[] = {{2, 2, 3}, {0, 5, 0}, {9, 5, 0}};
    for (const Case& c : cases)
    {
        CardUnit* const protector = UnitAt("Protector", Player_1, 2, 1, 20);
        protector->GetEffectiveModifiers().AddAbilityModifier(Ability_AbsorbHeroDamage, 0, IntOperator(c.value), Static,
                                                              protector, false, Ability_Invalid, false, false);
        const S32 heroBefore = hero->GetDamage();
        m_Duel.Handler().ClearJournal();
        Damage damage(5, Damage::Attack, enemy);
        hero->GetDamageableComponent()->TakeDamage(damage);
        EXPECT_EQ(protector->GetDamage(), c.protectorDamage) << c.value;
        EXPECT_EQ(hero->GetDamage() - heroBefore, c.heroDamage) << c.value;
        // The protector's share carries the passed-on flag.
        EXPECT_EQ(m_Duel.Handler().Lines("CardDamaged").front(),
                  "CardDamaged Enemy " + std::to_string(c.protectorDamage) + " Protector");
        m_Duel.GetPlayer(Player_1).GetGraveyard().AddCard(protector, false);
    }
}

TEST_F(CardDamageTest, ARetaliationOfNothingAgainstAnImmuneUnitIsNotReported)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, 2, 1);
    CardUnit* const enemy = UnitAt("Enemy", Player_2, 1, 1);
    unit->GetEffectiveModifiers().AddAbilityModifier(Ability_ImmuneToRetaliate, Static, unit, false, Ability_Invalid,
                                                     false, false);
    Damage retaliation(0, Damage::Retaliate, enemy);
    unit->GetDamageableComponent()->TakeDamage(retaliation);
    Damage attack(0, Damage::Attack, enemy);
    unit->GetDamageableComponent()->TakeDamage(attack);
    EXPECT_EQ(m_Duel.Handler().Lines("CardDamaged"), std::vector<std::string>{"CardDamaged Enemy 0 Unit"});
}

TEST_F(CardDamageTest, DamageForecastsGoThroughTheTargetsProcessing)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, 2, 1);
    CardUnit* const target = UnitAt("Target", Player_2, 1, 1, 5);
    target->GetEffectiveModifiers().AddDamageModifier(IntOperator(-1), Damage::Attack, Damage::None, false, Static,
                                                      target, 0, Ability_Invalid, false, false);
    EXPECT_EQ(attacker->GetPotentialDamage(INT_MAX, target), 5);
    EXPECT_EQ(attacker->GetPotentialDamage(4, target), 3);
    EXPECT_EQ(attacker->GetPotentialDamage(9, target), 5);
    EXPECT_EQ(attacker->GetLeftOverDamage(4, target), -2);
    EXPECT_EQ(attacker->GetPotentialDamage(3, nullptr), 0);
    target->SetRetaliate(4);
    EXPECT_EQ(attacker->GetPotentialRetaliate(target), 4);
    EXPECT_EQ(attacker->GetPotentialRetaliate(nullptr), 0);
    EXPECT_EQ(target->GetDamage(), 0); // nothing applied
}

TEST_F(CardDamageTest, AttachmentsGoWithTheirCarrierAndFallOffInOrder)
{
    CardUnit* const carrier = UnitAt("Carrier", Player_1, 2, 1);
    CardSpell* const first = m_Duel.Make<CardSpell>("First", Player_1, 2);
    CardSpell* const second = m_Duel.Make<CardSpell>("Second", Player_1, 3);
    carrier->Attach(first);
    carrier->Attach(second);
    EXPECT_EQ(first->GetLocation(), Cards::Loc_InPlay); // spells join the board
    EXPECT_EQ(first->GetBattlegroundPosition(), carrier->GetBattlegroundPosition());
    EXPECT_EQ(carrier->FindAttachedCard(second), second);
    EXPECT_EQ(m_Duel.Handler().MovedToBoard().back(), second);

    m_Duel.Handler().ClearJournal();
    carrier->CleanAttachments();
    EXPECT_EQ(m_Duel.Handler().Lines("CardPutToDetachTarget"),
              (std::vector<std::string>{"CardPutToDetachTarget First", "CardPutToDetachTarget Second"}));
    EXPECT_EQ(first->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_EQ(carrier->GetChildrenCount(), 0u);
    EXPECT_EQ(first->GetLastKnownParent(), carrier);
    EXPECT_EQ(first->GetBattlegroundPosition(), nullptr);

    // Detaching a card that is not a child is reported and changes nothing.
    VimbleTest::RecordingAssertHandler recorder;
    carrier->Detach(first);
    EXPECT_EQ(recorder.Conditions(),
              (std::vector<std::string>{"pChildCard->IsAttached()", "pChildCard->m_pParent == this", "bFound"}));
}

TEST_F(CardDamageTest, AnAttachedSpellMovesToARandomUnwardedNeighbour)
{
    RandomGenerator::Instance()->Init(3, 3);
    CardUnit* const carrier = UnitAt("Carrier", Player_1, 2, 1);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    carrier->Attach(spell);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    spell->AdjacentMovement(false, Targets::Side_Any);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore); // no neighbour, no draw
    EXPECT_EQ(spell->GetParent(), carrier);

    CardUnit* const warded = UnitAt("Warded", Player_1, 2, 2);
    warded->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, warded,
                                                          nullptr, Ability_Invalid, false, false);
    CardUnit* const enemy = UnitAt("Enemy", Player_2, 1, 1);
    spell->AdjacentMovement(false, Targets::Side_Friendly);
    EXPECT_EQ(spell->GetParent(), carrier); // the warded one is no candidate
    spell->AdjacentMovement(false, Targets::Side_Enemy);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore + 1);
    EXPECT_EQ(spell->GetParent(), enemy);
    EXPECT_EQ(carrier->GetChildrenCount(), 0u);

    VimbleTest::RecordingAssertHandler recorder;
    carrier->AdjacentMovement(false, Targets::Side_Any);
    EXPECT_EQ(recorder.Records()[0].message, "GameplayAssert: AdjacentMovement not supported for this card type\n");
}

TEST_F(CardDamageTest, AnEndOfTurnRemovalWaitsForTheTurnsEnd)
{
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    m_Duel.Board().AddCard(spell, false);
    spell->PlanRemoval(Cards::RemovalCondition_EndOfTurn, false);
    EXPECT_TRUE(m_Duel.Controller().IsUpdateRequested());
    spell->Tick();
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_InPlay);
    spell->OnTurnEnd();
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_Graveyard);
    // Its change of zone reset it.
    EXPECT_EQ(spell->GetRemovalCondition(), Cards::RemovalCondition_None);
}

TEST_F(CardDamageTest, TurnCountersEndAnOngoingCardAndTakeItsSuicideParentAlong)
{
    CardUnit* const carrier = UnitAt("Carrier", Player_1, 2, 1);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    spell->SetOngoingDuration(Cards::Duration_Permanent);
    spell->SetOngoingTurns(2);
    spell->SetSuicideParent(true);
    carrier->Attach(spell);
    spell->OnPostPlay(spell, Player_1);
    EXPECT_EQ(spell->GetModifierList().GetCounter(CardModifier_Counter::Turn), 2);
    spell->OnTurnBegin(1);
    spell->Tick();
    EXPECT_EQ(spell->GetParent(), carrier);
    spell->OnTurnBegin(2);
    spell->Tick(); // no Turn counter left: the ongoing effect ends and the spell goes
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_EQ(carrier->GetRemovalCondition(), Cards::RemovalCondition_NextTick);
    EXPECT_FALSE(carrier->IsAlive());
    carrier->Tick();
    EXPECT_EQ(carrier->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(CardDamageTest, AnAbsorbingCardGoesOnceItReducedADamage)
{
    struct Case
    {
        Cards::Duration duration;
        S32 phase;
        Cards::RemovalCondition removal;
    } const cases[] = {
        {Cards::Duration_UntilDamagedAbsorbed, 5, Cards::RemovalCondition_NextTick},
        {Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn, 5, Cards::RemovalCondition_EndOfTurn},
        {Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn, 7, Cards::RemovalCondition_NextTick},
        {Cards::Duration_Permanent, 5, Cards::RemovalCondition_None},
    };
    for (const Case& c : cases)
    {
        CardSpell* const shield = m_Duel.Make<CardSpell>("Shield");
        shield->SetOngoingDuration(c.duration);
        m_Duel.GetPlayer(Player_1).SetPhase(c.phase);
        shield->OnProcessDamageModifier(3, 3);
        EXPECT_EQ(shield->GetRemovalCondition(), Cards::RemovalCondition_None);
        shield->OnProcessDamageModifier(3, 1);
        EXPECT_EQ(shield->GetRemovalCondition(), c.removal) << c.duration << " " << c.phase;
    }
}
