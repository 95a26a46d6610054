// DamageableCardComponent: hit points under modifiers, damage and its
// modifiers, healing, the record of damage sources and a hero's defeat.
#include "rulekeep/card/components/DamageableCardComponent.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Vimble::S32;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;

// Writes the damage events it hears into the host handler's journal.
class DamageWitness : public GameEntity
{
public:
    explicit DamageWitness(RulekeepTest::RecordingCallbackHandler& handler)
        : m_Handler(handler)
    {
        SetActive(true);
    }

    void OnPreDamage(Damage& damage, Card* damaged) override
    {
        m_Handler.Write("OnPreDamage " + std::to_string(damage.GetAmount()) + " " + damaged->GetName().CZar());
    }
    void OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged) override
    {
        m_Handler.Write("OnPostDamage " + std::to_string(dealt.GetAmount()) + " of " +
                        std::to_string(requested.GetAmount()) + " " + damaged->GetName().CZar());
    }

private:
    RulekeepTest::RecordingCallbackHandler& m_Handler;
};

class DamageableCardComponentTest : public ::testing::Test
{
protected:
    // A creature of player in play on the board with hp hit points.
    CardUnit* UnitInPlay(const char* name, EPlayers player, S32 hp, S32 line, S32 column)
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>(name, player);
        unit->GetDamageableComponent()->SetBaseMaxHP(hp);
        unit->SetActive(true);
        Battleground& board = m_Duel.Board();
        board.DeployToBattlegroundPosition(unit, board.GetAbsoluteBattlegroundPosition(line, column));
        return unit;
    }

    CardHero* HeroInPlay(const char* name, EPlayers player, S32 hp)
    {
        CardHero* const hero = m_Duel.Make<CardHero>(name, player);
        hero->GetDamageableComponent()->SetBaseMaxHP(hp);
        m_Duel.Board().SetHero(player, hero);
        return hero;
    }

    RulekeepTest::DuelScope m_Duel;
};
} // namespace

TEST_F(DamageableCardComponentTest, OnlyRisesOfTheDamageAddToTheTotalReceived)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    component.SetBaseMaxHP(5);
    struct Case
    {
        S32 damage;
        S32 remaining;
        S32 total;
        bool alive;
    } const cases[] = {{2, 3, 2, true}, {1, 4, 2, true}, {5, 0, 6, false}, {0, 5, 6, true}};
    for (const Case& c : cases)
    {
        component.SetDamage(c.damage);
        EXPECT_EQ(component.GetRemainingHP(), c.remaining);
        EXPECT_EQ(component.GetTotalDamageReceived(), c.total);
        EXPECT_EQ(component.IsAlive(), c.alive);
    }
}

TEST_F(DamageableCardComponentTest, TheMaximumGoesThroughTheMaximumHitPointModifiers)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    component.SetBaseMaxHP(5);
    unit->GetEffectiveModifiers().AddMaxHpModifier(IntOperator(2.0f, IntOperator::Multiply), Static, unit,
                                                   Ability_Invalid, false, false);
    unit->GetEffectiveModifiers().AddMaxHpModifier(IntOperator(-1), Static, unit, Ability_Invalid, false, false);
    component.SetDamage(4);
    EXPECT_EQ(component.GetMaxHP(), 9);
    EXPECT_EQ(component.GetRemainingHP(), 5);
    EXPECT_EQ(unit->GetMaxHP(), 9);
    EXPECT_EQ(unit->GetDamage(), 4);
}

TEST_F(DamageableCardComponentTest, ACloneKeepsTheValuesForAnotherCard)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    CardUnit* const other = m_Duel.Make<CardUnit>("Other");
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    component.SetBaseMaxHP(7);
    component.SetDamage(3);
    DamageableCardComponent* const clone = component.Clone(other);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCard(), other);
    EXPECT_EQ(clone->GetMaxHP(), 7);
    EXPECT_EQ(clone->GetDamage(), 3);
    EXPECT_EQ(clone->GetTotalDamageReceived(), 3);
    EXPECT_TRUE(clone->IsUniqueUnitDamageSource());
    EXPECT_NE(clone->GetUniqueID(), component.GetUniqueID());
    QUILL_DELETE(clone);
}

TEST_F(DamageableCardComponentTest, AnInfiniteDamageDealsExactlyTheRemainingHitPoints)
{
    CardUnit* const unit = UnitInPlay("Unit", Player_1, 5, 2, 1);
    CardUnit* const enemy = UnitInPlay("Enemy", Player_2, 5, 1, 1);
    HeroInPlay("EnemyHero", Player_2, 20)
        ->GetEffectiveModifiers()
        .AddGlobalEffectModifier(CardModifier_GlobalEffect::ModifyDamage, Static, enemy, nullptr, Ability_Invalid, 0,
                                 IntOperator(1), false, false);
    unit->GetEffectiveModifiers().AddDamageModifier(IntOperator(-1), Damage::All, Damage::None, false, Static, unit, 0,
                                                    Ability_Invalid, false, false);
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    component.SetDamage(2);

    // An ordinary damage goes through the enemy hero's ModifyDamage, then the
    // unit's own modifier.
    Damage ordinary(2, Damage::Attack, enemy);
    component.ModifyDamage(ordinary);
    EXPECT_EQ(ordinary.GetAmount(), 2);

    Damage infinite(INT_MAX, Damage::Attack, enemy);
    EXPECT_EQ(component.TakeDamage(infinite), 3);
    EXPECT_EQ(component.GetDamage(), 5);
    EXPECT_FALSE(component.IsAlive());
    EXPECT_FALSE(unit->IsAlive());
}

TEST_F(DamageableCardComponentTest, TakingDamageRaisesItsEventsAroundTheDamage)
{
    DamageWitness witness(m_Duel.Handler());
    CardUnit* const unit = UnitInPlay("Unit", Player_1, 5, 2, 1);
    CardUnit* const enemy = UnitInPlay("Enemy", Player_2, 5, 1, 1);
    unit->GetEffectiveModifiers().AddDamageModifier(IntOperator(1), Damage::All, Damage::None, false, Static, unit, 0,
                                                    Ability_Invalid, false, false);
    m_Duel.Handler().ClearJournal();
    Damage damage(2, Damage::Attack, enemy);
    EXPECT_EQ(unit->GetDamageableComponent()->TakeDamage(damage), 3);
    EXPECT_EQ(m_Duel.Handler().Journal(),
              (std::vector<std::string>{"OnPreDamage 3 Unit", "CardDamaged Enemy 3 Unit", "OnPostDamage 3 of 2 Unit"}));
    EXPECT_EQ(unit->GetRemainingHP(), 2);

    // A reversed damage heals and raises no post-damage event.
    unit->GetEffectiveModifiers().AddDamageModifier(IntOperator(0), Damage::Spell, Damage::None, true, Static, unit, 0,
                                                    Ability_Invalid, false, false);
    m_Duel.Handler().ClearJournal();
    Damage healing(2, Damage::Spell, enemy);
    EXPECT_EQ(unit->GetDamageableComponent()->TakeDamage(healing), 3);
    EXPECT_EQ(m_Duel.Handler().Journal(), (std::vector<std::string>{"OnPreDamage 3 Unit", "OnCardHealed Unit 3"}));
    EXPECT_EQ(unit->GetRemainingHP(), 5);
}

TEST_F(DamageableCardComponentTest, AWardOrACardOutOfPlayTakesNothing)
{
    DamageWitness witness(m_Duel.Handler());
    CardUnit* const unit = UnitInPlay("Unit", Player_1, 5, 2, 1);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell", Player_2);
    unit->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, unit,
                                                        nullptr, Ability_Invalid, false, false);
    m_Duel.Handler().ClearJournal();
    Damage damage(2, Damage::Spell, spell);
    EXPECT_EQ(unit->GetDamageableComponent()->TakeDamage(damage), 2);
    EXPECT_TRUE(m_Duel.Handler().Journal().empty());
    EXPECT_EQ(unit->GetDamage(), 0);

    CardUnit* const offBoard = m_Duel.Make<CardUnit>("OffBoard");
    offBoard->GetDamageableComponent()->SetBaseMaxHP(5);
    Damage other(2, Damage::Spell, spell);
    EXPECT_EQ(offBoard->GetDamageableComponent()->TakeDamage(other), 0);
    EXPECT_EQ(offBoard->GetDamage(), 0);
}

TEST_F(DamageableCardComponentTest, HealingTakesAtMostTheDamageAndTellsTheHostWhatItHealed)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    component.SetBaseMaxHP(5);
    component.SetDamage(3);
    component.Heal(10);
    EXPECT_EQ(component.GetDamage(), 0);
    EXPECT_EQ(component.GetTotalDamageReceived(), 3);
    component.Heal(4);
    EXPECT_EQ(m_Duel.Handler().Lines("OnCardHealed"), (std::vector<std::string>{"OnCardHealed Unit 3"}));
}

TEST_F(DamageableCardComponentTest, TheDamageSourceRecordStaysUniqueOnlyForOneEnemyCreature)
{
    CardUnit* const unit = UnitInPlay("Unit", Player_1, 50, 2, 1);
    CardUnit* const first = UnitInPlay("First", Player_2, 5, 1, 1);
    CardUnit* const second = UnitInPlay("Second", Player_2, 5, 1, 2);
    CardUnit* const friendly = UnitInPlay("Friendly", Player_1, 5, 2, 2);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell", Player_2);
    DamageableCardComponent& component = *unit->GetDamageableComponent();
    struct Case
    {
        const char* name;
        Card* source;
        bool unique;
        Vimble::U32 last;
    } const cases[] = {
        {"first enemy creature", first, true, first->GetUniqueID()},
        {"the same again", first, true, first->GetUniqueID()},
        {"a friendly card changes nothing", friendly, true, first->GetUniqueID()},
        {"a second enemy creature", second, false, second->GetUniqueID()},
        {"the first again", first, false, first->GetUniqueID()},
    };
    for (const Case& c : cases)
    {
        Damage damage(1, Damage::Attack, c.source);
        component.TakeDamage(damage);
        EXPECT_EQ(component.IsUniqueUnitDamageSource(), c.unique) << c.name;
        EXPECT_EQ(component.GetLastDamageSource(), c.last) << c.name;
    }

    CardUnit* const other = UnitInPlay("Other", Player_1, 50, 3, 1);
    Damage fromSpell(1, Damage::Spell, spell);
    other->GetDamageableComponent()->TakeDamage(fromSpell);
    EXPECT_FALSE(other->GetDamageableComponent()->IsUniqueUnitDamageSource());
}

TEST_F(DamageableCardComponentTest, AFallenHeroMakesItsOwnerLoseAndTwoFallenHeroesADraw)
{
    CardHero* const first = HeroInPlay("First", Player_1, 20);
    CardHero* const second = HeroInPlay("Second", Player_2, 20);
    Quill& controller = m_Duel.Controller();
    first->GetDamageableComponent()->SetDamage(19);
    EXPECT_FALSE(controller.IsEnded());
    first->GetDamageableComponent()->SetDamage(20);
    EXPECT_TRUE(controller.IsEnded());
    EXPECT_EQ(controller.GetWinner(), Player_2);
    second->GetDamageableComponent()->SetDamage(25);
    EXPECT_EQ(controller.GetWinner(), Player_Both);
}
