#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingAttackTransaction.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::RecordingLog;
using Vimble::S32;
using Vimble::U32;

namespace
{
using Counter = CardModifier_Counter::CounterType;

// An ability and its value (0 for a flag).
struct Ability
{
    EAbility m_eAbility;
    S32 m_iValue;
};

// Hears every damage before it is applied and keeps its flags.
class DamageFlagsRecorder : public GameEntity
{
public:
    DamageFlagsRecorder() { SetActive(true); }

    void OnPreDamage(Damage& damage, Card*) override { m_Flags.push_back(damage.GetFlags()); }

    std::vector<Damage::Flags> m_Flags;
};

class CardUnitCombatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        RandomGenerator::Instance()->Init(5, 5);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
    }

    CardUnit* MakeUnit(EPlayers controller, Unit::Type type, S32 attack, S32 retaliate, S32 hp,
                       std::initializer_list<Ability> abilities = {})
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>("Unit", controller);
        unit->SetUnitType(type);
        unit->SetAttack(attack);
        unit->SetRetaliate(retaliate);
        unit->GetDamageableComponent()->SetBaseMaxHP(hp);
        unit->SetActive(true); // hears the game events
        for (const Ability& ability : abilities)
            Give(unit, ability);
        return unit;
    }

    // The ability on the unit's effective list (what the rules ask).
    static void Give(Card* card, Ability ability)
    {
        if (AbilityDef::GetAbilityDefinition(ability.m_eAbility).GetType() == AT_Int)
            card->GetEffectiveModifiers().AddAbilityModifier(ability.m_eAbility, 0, IntOperator(ability.m_iValue),
                                                             Cards::Duration_Static, nullptr, false, Ability_Invalid,
                                                             false, false);
        else
            card->GetEffectiveModifiers().AddAbilityModifier(ability.m_eAbility, Cards::Duration_Static, nullptr, false,
                                                             Ability_Invalid, false, false);
    }

    // Counters on both lists: the values read the effective list, the counts
    // the own list.
    static void AddCounters(CardUnit* unit, Counter type, S32 count)
    {
        unit->GetModifierList().AddCounter(type, count, Ability_Invalid);
        unit->GetEffectiveModifiers().AddCounter(type, count, Ability_Invalid);
    }

    BattlegroundPosition* At(S32 line, S32 column) { return Board().GetAbsoluteBattlegroundPosition(line, column); }
    Battleground& Board() { return m_Duel.Board(); }

    CardUnit* Place(CardUnit* unit, S32 line, S32 column)
    {
        const EPlayers controller = unit->GetController();
        Board().DeployToBattlegroundPosition(unit, At(line, column));
        unit->SetController(controller);
        unit->SetDeployedThisTurn(false);
        return unit;
    }

    DuelScope m_Duel;
    RecordingLog m_Log;
};

// [Values]

TEST_F(CardUnitCombatTest, CountersChangeAttackAndRetaliation)
{
    struct Case
    {
        const char* name;
        S32 attack;
        S32 retaliate;
        std::vector<std::pair<Counter, S32>> counters;
        bool attackWithRetaliate;
        S32 expectedAttack;
        S32 expectedRetaliate;
    } const cases[] = {
        {"none", 3, 2, {}, false, 3, 2},
        {"two Enrage, a Fierce and a Crippling",
         3,
         2,
         {{CardModifier_Counter::Enrage, 2}, {CardModifier_Counter::Fierce, 1}, {CardModifier_Counter::Crippling, 1}},
         false,
         5,
         3},
        {"more Crippling than attack", 1, 1, {{CardModifier_Counter::Crippling, 4}}, false, 0, 0},
        {"attack with retaliation: Fierce does not count",
         3,
         2,
         {{CardModifier_Counter::Enrage, 2}, {CardModifier_Counter::Fierce, 1}, {CardModifier_Counter::Crippling, 1}},
         true,
         3,
         3},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = MakeUnit(Player_1, Unit::Type_Melee, c.attack, c.retaliate, 5);
        for (const auto& [type, count] : c.counters)
            AddCounters(unit, type, count);
        if (c.attackWithRetaliate)
            Give(unit, {Ability_AttackWithRetaliate, 0});
        EXPECT_EQ(unit->GetAttack(), c.expectedAttack) << c.name;
        EXPECT_EQ(unit->GetRetaliate(), c.expectedRetaliate) << c.name;
    }
    CardUnit* const counted = MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 1);
    AddCounters(counted, CardModifier_Counter::Enrage, 2);
    AddCounters(counted, CardModifier_Counter::Poison, 1);
    EXPECT_EQ(counted->GetEnrageCounter(), 2);
    EXPECT_EQ(counted->GetCounter(static_cast<Counter>(CardModifier_Counter::Enrage | CardModifier_Counter::Poison)),
              3);
}

// [Acting]

TEST_F(CardUnitCombatTest, FreshMovedAndAttackedUnits)
{
    m_Duel.Board().SetHero(Player_2, m_Duel.Make<CardHero>("Hero", Player_2));
    struct Case
    {
        const char* name;
        std::vector<Ability> abilities;
        bool deployedThisTurn;
        bool moved;
        bool attacked;
        bool canAttack;
        bool canMove;
    } const cases[] = {
        {"ready", {}, false, false, false, true, true},
        {"deployed this turn", {}, true, false, false, false, false},
        {"deployed this turn, QuickAttack", {{Ability_QuickAttack, 0}}, true, false, false, true, true},
        {"moved", {}, false, true, false, false, false},
        {"moved, Swift", {{Ability_Swift, 0}}, false, true, false, true, false},
        {"attacked", {}, false, false, true, false, false},
        {"attacked, Swift", {{Ability_Swift, 0}}, false, false, true, false, true},
        {"cannot attack", {{Ability_CannotAttack, 0}}, false, false, false, false, true},
        {"anchored", {{Ability_Anchored, 0}}, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = Place(MakeUnit(Player_1, Unit::Type_Melee, 2, 1, 3), 2, 1);
        for (const Ability& ability : c.abilities)
            Give(unit, ability);
        unit->SetDeployedThisTurn(c.deployedThisTurn);
        unit->SetMovedThisTurn(c.moved);
        unit->SetAttackedThisTurn(c.attacked, false);
        EXPECT_EQ(unit->CanAttack(), c.canAttack) << c.name;
        EXPECT_EQ(unit->CanMove(), c.canMove) << c.name;
        Board().RemoveCard(unit);
    }
}

TEST_F(CardUnitCombatTest, AnAttackConditionGatesTheAttack)
{
    m_Duel.Board().SetHero(Player_2, m_Duel.Make<CardHero>("Hero", Player_2));
    struct Case
    {
        const char* condition;
        bool canAttack;
    } const cases[] = {
        {R"(<AttackCondition Operator="GreaterThan" ValueA="2" ValueB="1"/>)", true},
        {R"(<AttackCondition Operator="GreaterThan" ValueA="1" ValueB="2"/>)", false},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3);
        const RulekeepTest::ParsedXml xml(std::string(R"(<Card Attack="1" Retaliate="1" HP="3">)") + c.condition +
                                          "</Card>");
        unit->ParseTypeSpecificCardInfo(xml.Root());
        Place(unit, 2, 2);
        EXPECT_EQ(unit->CanAttack(), c.canAttack) << c.condition;
        Board().RemoveCard(unit);
    }
}

TEST_F(CardUnitCombatTest, WhomAUnitMayAttack)
{
    CardUnit* const attacker = MakeUnit(Player_1, Unit::Type_Melee, 2, 1, 3);
    attacker->GetRefLevels()[Resource_Might] = 3;
    struct Case
    {
        const char* name;
        std::vector<Ability> abilities;
        bool expected;
    } const cases[] = {
        {"plain", {}, true},
        {"Fear 3 against Might 3", {{Ability_Fear, 3}}, false},
        {"Fear 4 against Might 3", {{Ability_Fear, 4}}, false},
        {"Fear 2 against Might 3", {{Ability_Fear, 2}}, true},
        {"Phased", {{Ability_Phased, 0}}, false},
    };
    for (const Case& c : cases)
    {
        CardUnit* const target = MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3);
        for (const Ability& ability : c.abilities)
            Give(target, ability);
        EXPECT_EQ(attacker->CanAttackUnit(target), c.expected) << c.name;
    }
    EXPECT_FALSE(attacker->CanAttackUnit(nullptr));

    // A unit in front of a towering friend in its column is towered.
    CardUnit* const front = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3), 1, 2);
    EXPECT_FALSE(front->IsTowered());
    EXPECT_TRUE(attacker->CanAttackUnit(front));
    Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3, {{Ability_Towering, 0}}), 0, 2);
    EXPECT_TRUE(front->IsTowered());
    EXPECT_FALSE(attacker->CanAttackUnit(front));
    CardUnit* const beside = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3), 1, 3);
    EXPECT_FALSE(beside->IsTowered()); // a tower on the line does not count
}

TEST_F(CardUnitCombatTest, ARetributionUnitRetaliatesWhileDying)
{
    CardUnit* const unit = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3), 2, 0);
    EXPECT_TRUE(unit->CanRetaliate());
    unit->PlanRemoval(Cards::RemovalCondition_NextTick, false);
    EXPECT_FALSE(unit->CanRetaliate());
    Give(unit, {Ability_Retribution, 0});
    EXPECT_TRUE(unit->CanRetaliate());
}

// [Dealing damage]

TEST_F(CardUnitCombatTest, AttackAndRetaliationDamage)
{
    CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Shooter, 4, 1, 9), 2, 0);
    CardUnit* const target = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 2, 9), 1, 0);
    attacker->DealAttackDamage(target, true, false);
    EXPECT_EQ(target->GetDamage(), 4);
    attacker->DealAttackDamage(target, false, true); // prevented
    EXPECT_EQ(target->GetDamage(), 4);

    target->UpdateCardInfo(); // in play: records its last-alive values
    target->DealRetaliateDamage(attacker, false);
    EXPECT_EQ(attacker->GetDamage(), 2);
    target->DealRetaliateDamage(attacker, true);
    EXPECT_EQ(attacker->GetDamage(), 2);

    attacker->DealAttackDamage(nullptr, true, false);
    attacker->ProcessMainAttackAbilities(nullptr, target);
    EXPECT_EQ(m_Log.Lines("GameplayWarning: "),
              (std::vector<std::string>{"GameplayWarning: CardUnit::Attack should have a target to attack\n",
                                        "GameplayWarning: CardUnit::Attack should have a valid target to attack\n"}));
}

TEST_F(CardUnitCombatTest, TheDamageFlagsOfAnAttack)
{
    CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Flyer, 2, 1, 9), 2, 0);
    CardUnit* const target = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9), 1, 0);
    DamageFlagsRecorder recorder;
    attacker->DealAttackDamage(target, true, false);
    attacker->DealAttackDamage(target, false, false);
    target->DealRetaliateDamage(attacker, false);
    const std::vector<Damage::Flags>& damaged = recorder.m_Flags;
    ASSERT_EQ(damaged.size(), 3u);
    EXPECT_EQ(damaged[0], Damage::Creature | Damage::Flyer | Damage::Attack | Damage::FirstTarget);
    EXPECT_EQ(damaged[1], Damage::Creature | Damage::Flyer | Damage::Attack);
    EXPECT_EQ(damaged[2], Damage::Creature | Damage::Melee | Damage::Retaliate);
}

TEST_F(CardUnitCombatTest, RangeReflectSendsShooterDamageBack)
{
    struct Case
    {
        S32 attack;
        S32 taken;
        S32 reflected;
    } const cases[] = {{5, 3, 2}, {1, 0, 1}, {2, 0, 2}};
    for (const Case& c : cases)
    {
        CardUnit* const shooter = Place(MakeUnit(Player_1, Unit::Type_Shooter, c.attack, 1, 9), 3, 1);
        CardUnit* const reflector =
            Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9, {{Ability_RangeReflect, 2}}), 1, 1);
        shooter->DealAttackDamage(reflector, true, false);
        EXPECT_EQ(reflector->GetDamage(), c.taken) << c.attack;
        EXPECT_EQ(shooter->GetDamage(), c.reflected) << c.attack;
        Board().RemoveCard(shooter);
        Board().RemoveCard(reflector);
    }
    // Not from a Shooter, or not combat damage: nothing reflected.
    CardUnit* const melee = Place(MakeUnit(Player_1, Unit::Type_Melee, 5, 1, 9), 2, 2);
    CardUnit* const reflector = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9, {{Ability_RangeReflect, 2}}), 1, 2);
    melee->DealAttackDamage(reflector, true, false);
    EXPECT_EQ(reflector->GetDamage(), 5);
    EXPECT_EQ(melee->GetDamage(), 0);
}

TEST_F(CardUnitCombatTest, ATowerShieldsFromCombatDamageOnly)
{
    CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Melee, 3, 1, 9, {{Ability_FocusedBlast, 2}}), 2, 2);
    CardUnit* const towered = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 2, 9), 1, 2);
    Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9, {{Ability_Towering, 0}}), 0, 2);
    attacker->DealAttackDamage(towered, true, false);
    EXPECT_EQ(towered->GetDamage(), 0);
    towered->UpdateCardInfo();
    attacker->DealRetaliateDamage(towered, false); // the towered one retaliated against: none
    EXPECT_EQ(towered->GetDamage(), 0);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Bolt", Player_1);
    Damage magic(2, Damage::Spell | Damage::Magic, spell);
    towered->GetDamageableComponent()->TakeDamage(magic);
    EXPECT_EQ(towered->GetDamage(), 2);
    // A blast around a neighbour strikes it too.
    CardUnit* const neighbour = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9), 1, 1);
    attacker->ProcessMainAttackAbilities(At(1, 1), neighbour);
    EXPECT_EQ(towered->GetDamage(), 4);
}

TEST_F(CardUnitCombatTest, BlastsAroundTheTarget)
{
    struct Case
    {
        const char* name;
        Ability blast;
        bool unitAttacked;
        S32 friendDamage; // the attacker's own unit next to the target
        S32 enemyDamage;  // the enemy unit next to the target
        S32 targetDamage; // the attacked unit itself
    } const cases[] = {
        {"FocusedBlast spares friends", {Ability_FocusedBlast, 2}, true, 0, 2, 0},
        {"AreaBlast strikes friends", {Ability_AreaBlast, 3}, true, 3, 3, 0},
        {"Shockwave needs an empty cell", {Ability_Shockwave, 1}, true, 0, 0, 0},
        {"Shockwave on an empty cell", {Ability_Shockwave, 1}, false, 0, 1, 0},
        {"FocusedBlast needs a unit", {Ability_FocusedBlast, 2}, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 9, {c.blast}), 3, 3);
        CardUnit* const target = c.unitAttacked ? Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9), 1, 1) : nullptr;
        CardUnit* const enemy = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 9), 1, 2);
        CardUnit* const own = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 9), 2, 1);
        attacker->ProcessMainAttackAbilities(At(1, 1), target);
        EXPECT_EQ(own->GetDamage(), c.friendDamage) << c.name;
        EXPECT_EQ(enemy->GetDamage(), c.enemyDamage) << c.name;
        if (target)
            EXPECT_EQ(target->GetDamage(), c.targetDamage) << c.name;
        for (Card* card : {static_cast<Card*>(attacker), static_cast<Card*>(target), static_cast<Card*>(enemy),
                           static_cast<Card*>(own)})
            if (card)
                Board().RemoveCard(card);
    }
}

// [Damage hooks]

TEST_F(CardUnitCombatTest, HowAUnitDies)
{
    struct Case
    {
        const char* name;
        std::vector<Ability> victim;
        std::vector<Ability> killer;
        S32 attack;
        bool retaliated; // damage of a retaliation rather than an attack
        Cards::RemovalCondition expected;
    } const cases[] = {
        {"survives", {}, {}, 2, false, Cards::RemovalCondition_None},
        {"out of hit points", {}, {}, 3, false, Cards::RemovalCondition_NextTick},
        {"Retribution", {{Ability_Retribution, 0}}, {}, 3, false, Cards::RemovalCondition_AfterRetaliation},
        {"Retribution against ImmuneToRetaliate",
         {{Ability_Retribution, 0}},
         {{Ability_ImmuneToRetaliate, 0}},
         3,
         false,
         Cards::RemovalCondition_NextTick},
        {"Retribution with PreemptiveStrike",
         {{Ability_Retribution, 0}, {Ability_PreemptiveStrike, 0}},
         {},
         3,
         false,
         Cards::RemovalCondition_NextTick},
        {"Retribution killed by a retaliation",
         {{Ability_Retribution, 0}},
         {},
         3,
         true,
         Cards::RemovalCondition_NextTick},
        {"DieOnDamage", {{Ability_DieOnDamage, 0}}, {}, 1, false, Cards::RemovalCondition_NextTick},
        {"DieOnCombatDamage", {{Ability_DieOnCombatDamage, 0}}, {}, 1, true, Cards::RemovalCondition_NextTick},
    };
    for (const Case& c : cases)
    {
        CardUnit* const victim = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3), 1, 0);
        for (const Ability& ability : c.victim)
            Give(victim, ability);
        CardUnit* const killer = Place(MakeUnit(Player_1, Unit::Type_Melee, c.attack, c.attack, 9), 2, 0);
        for (const Ability& ability : c.killer)
            Give(killer, ability);
        if (c.retaliated)
        {
            killer->UpdateCardInfo();
            killer->DealRetaliateDamage(victim, false);
        }
        else
            killer->DealAttackDamage(victim, true, false);
        EXPECT_EQ(victim->GetRemovalCondition(), c.expected) << c.name;
        Board().RemoveCard(victim);
        Board().RemoveCard(killer);
    }
    // A spell's damage kills too, but only DieOnDamage dies of a point of it.
    CardUnit* const sturdy =
        Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3, {{Ability_DieOnCombatDamage, 0}}), 1, 3);
    Damage spellDamage(1, Damage::Spell, m_Duel.Make<CardSpell>("Spark", Player_1));
    sturdy->GetDamageableComponent()->TakeDamage(spellDamage);
    EXPECT_EQ(sturdy->GetRemovalCondition(), Cards::RemovalCondition_None);
}

TEST_F(CardUnitCombatTest, AUnitOutOfHitPointsLeavesAtItsTick)
{
    CardUnit* const unit = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 2), 2, 0);
    unit->GetDamageableComponent()->SetDamage(2);
    unit->PlanRemoval(Cards::RemovalCondition_AfterRetaliation, false);
    unit->Tick();
    EXPECT_EQ(unit->GetLocation(), Cards::Loc_InPlay); // its retaliation is still due
    unit->PlanRemoval(Cards::RemovalCondition_None, false);
    unit->Tick();
    EXPECT_EQ(unit->GetLocation(), Cards::Loc_Graveyard);
}

// [Attack hooks]

TEST_F(CardUnitCombatTest, EvadeMovesOnceAgainstMeleeAndFlyers)
{
    m_Duel.HoldTransactions();
    struct Case
    {
        const char* name;
        Unit::Type attackerType;
        std::vector<Ability> abilities;
        bool evades;
    } const cases[] = {
        {"melee", Unit::Type_Melee, {}, true},
        {"flyer", Unit::Type_Flyer, {}, true},
        {"shooter", Unit::Type_Shooter, {}, false},
        {"anchored", Unit::Type_Melee, {{Ability_Anchored, 0}}, false},
        {"cannot move", Unit::Type_Melee, {{Ability_CannotMove, 0}}, false},
    };
    for (const Case& c : cases)
    {
        CardUnit* const evader = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3, {{Ability_Evade, 0}}), 1, 1);
        for (const Ability& ability : c.abilities)
            Give(evader, ability);
        CardUnit* const attacker = Place(MakeUnit(Player_1, c.attackerType, 2, 1, 3), 2, 1);
        RulekeepTest::RecordingAttackTransaction* const attack =
            QUILL_NEW(RulekeepTest::RecordingAttackTransaction, m_Duel.GetPlayer(Player_1), attacker);
        m_Duel.GetPlayer(Player_1).AddTransaction(attack);

        const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
        evader->OnPreAttack(attacker, evader, nullptr, true);
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount() - drawsBefore, c.evades ? 1 : 0) << c.name;
        EXPECT_EQ(evader->HasEvadedThisTurn(), c.evades) << c.name;
        EXPECT_EQ(evader->GetBattlegroundPosition() != At(1, 1), c.evades) << c.name;
        EXPECT_EQ(attack->IsAttackPrevented(evader), c.evades) << c.name;
        EXPECT_EQ(attack->IsAttackEvaded(evader), c.evades) << c.name;
        if (c.evades)
        {
            // Once per turn: the second attack finds it where it went.
            const BattlegroundPosition* const moved = evader->GetBattlegroundPosition();
            EXPECT_TRUE(moved == At(1, 0) || moved == At(1, 2) || moved == At(0, 1)) << c.name;
            evader->OnPreAttack(attacker, evader, nullptr, true);
            EXPECT_EQ(evader->GetBattlegroundPosition(), moved) << c.name;
            EXPECT_EQ(RandomGenerator::GetRandIntCallCount() - drawsBefore, 1) << c.name;
        }
        Board().RemoveCard(evader);
        Board().RemoveCard(attacker);
    }
}

TEST_F(CardUnitCombatTest, EvadeWithoutAFreeCellStaysAndDrawsNothing)
{
    CardUnit* const evader = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3, {{Ability_Evade, 0}}), 0, 0);
    Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3), 0, 1);
    Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3), 1, 0);
    CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Flyer, 2, 1, 3), 2, 0);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    evader->OnPreAttack(attacker, evader, nullptr, true);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore);
    EXPECT_EQ(evader->GetBattlegroundPosition(), At(0, 0));
    EXPECT_FALSE(evader->HasEvadedThisTurn());
}

TEST_F(CardUnitCombatTest, AnAttackIsRecordedOnTheAttacker)
{
    CardUnit* const attacker = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3), 2, 0);
    CardHero* const hero = m_Duel.Make<CardHero>("Hero", Player_2);
    attacker->OnPostAttack(attacker, nullptr, At(1, 0), true); // an empty cell
    EXPECT_TRUE(attacker->HasAttackedThisTurn());
    EXPECT_FALSE(attacker->HasAttackedHeroThisTurn());
    attacker->OnPostAttack(attacker, hero, nullptr, true);
    EXPECT_TRUE(attacker->HasAttackedHeroThisTurn());
    CardUnit* const other = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3), 2, 1);
    other->OnPostAttack(attacker, hero, nullptr, true);
    EXPECT_FALSE(other->HasAttackedThisTurn());
}

// [Turn hooks and movement]

TEST_F(CardUnitCombatTest, UnitsThatLeaveAtTheEndOfTheirTurn)
{
    struct Case
    {
        std::vector<Ability> abilities;
        EPlayers controller;
        Cards::Location destination;
    } const cases[] = {
        {{{Ability_BanishOnTurnEnd, 0}}, Player_1, Cards::Loc_Banish},
        {{{Ability_KillOnTurnEnd, 0}}, Player_1, Cards::Loc_Graveyard},
        {{{Ability_KillOnTurnEnd, 0}, {Ability_BanishOnTurnEnd, 0}}, Player_1, Cards::Loc_Banish},
        {{{Ability_KillOnTurnEnd, 0}}, Player_2, Cards::Loc_None}, // not its controller's turn
        {{}, Player_1, Cards::Loc_None},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = Place(MakeUnit(c.controller, Unit::Type_Melee, 1, 1, 3), 2, 0);
        for (const Ability& ability : c.abilities)
            Give(unit, ability);
        m_Duel.Handler().ClearJournal();
        unit->OnTurnEnd();
        const bool leaves = c.destination != Cards::Loc_None;
        EXPECT_EQ(unit->GetLocation(), leaves ? c.destination : Cards::Loc_InPlay);
        EXPECT_EQ(m_Duel.Handler().Lines("Effect"),
                  leaves ? std::vector<std::string>{"Effect - Unit " + std::to_string(c.controller) + " 22"}
                         : std::vector<std::string>{});
        Board().RemoveCard(unit);
    }
}

TEST_F(CardUnitCombatTest, IncomeIsNotGainedDuringAnExtraTurn)
{
    Player& player = m_Duel.GetPlayer(Player_1);
    player.SetResources(1);
    CardUnit* const unit = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3, {{Ability_Income, 2}}), 2, 0);
    unit->OnSupplyPhaseBegin();
    EXPECT_EQ(player.GetResources(), 3);
    CardUnit* const enemy = Place(MakeUnit(Player_2, Unit::Type_Melee, 1, 1, 3, {{Ability_Income, 2}}), 1, 0);
    enemy->OnSupplyPhaseBegin();
    EXPECT_EQ(m_Duel.GetPlayer(Player_2).GetResources(), 0);
    player.GainExtraTurn();
    unit->OnSupplyPhaseBegin();
    EXPECT_EQ(player.GetResources(), 3);
}

TEST_F(CardUnitCombatTest, MovingAUnit)
{
    CardUnit* const unit = Place(MakeUnit(Player_1, Unit::Type_Melee, 1, 1, 3), 2, 0);
    m_Duel.Handler().ClearJournal();
    unit->Move(unit, At(2, 1), true);
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
    EXPECT_EQ(m_Duel.Handler().Lines("Effect"), std::vector<std::string>{"Effect Unit Unit 0 21"});
    Give(unit, {Ability_Anchored, 0});
    unit->Move(unit, At(2, 2), false);
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
}
} // namespace
