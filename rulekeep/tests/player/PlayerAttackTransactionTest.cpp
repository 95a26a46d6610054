#include "rulekeep/player/PlayerAttackTransaction.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/Player.h"

#include "support/Skirmish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::GiveLastingAbility;
using RulekeepTest::Skirmish;
using Vimble::S32;
using Lines = std::vector<std::string>;

namespace
{
class PlayerAttackTransactionTest : public ::testing::Test, public Skirmish
{
};

// Prevents the attack of a unit as it is declared, as a card's effect does.
class AttackPreventer : public GameEntity
{
public:
    AttackPreventer(Player& player, const CardUnit* unit)
        : m_Player(player)
        , m_pUnit(unit)
    {
        SetActive(true);
    }
    void OnPreAttack(Card* /*attacker*/, Card* /*attacked*/, BattlegroundPosition* /*position*/,
                     bool mainTarget) override
    {
        if (mainTarget)
            m_Player.PreventAttack(m_pUnit);
    }

private:
    Player& m_Player;
    const CardUnit* m_pUnit;
};
} // namespace

// [Resolution order]

TEST(PlayerAttackOrderTest, AttacksRetaliationsAndDeathsResolveInTheOrderOfTheRules)
{
    // The attacker (attack 3, retaliation 1) on line 2 attacks the defender
    // (attack 2, retaliation 2) in front of it; Left stands beside the
    // defender, Behind behind it (both attack 2, retaliation 1, 5 hit points).
    struct Case
    {
        const char* name;
        std::vector<EAbility> attacker;
        std::vector<EAbility> defender;
        S32 attackerHp;
        S32 defenderHp;
        Lines fight;
        bool attackerAlive;
        bool defenderAlive;
    } const cases[] = {
        {"the defender survives and answers after the attack",
         {},
         {},
         5,
         5,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker", "AttackCard Defender Attacker",
          "WaitAttack Attacker", "CardDamaged Defender 2 Attacker", "CommitTransaction 4 Defender"},
         true,
         true},
        {"a defender killed by the attack does not answer",
         {},
         {},
         5,
         3,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker", "CommitTransaction 4 Defender"},
         true,
         false},
        {"a preemptive strike comes before the attack",
         {},
         {Ability_PreemptiveStrike},
         5,
         3,
         {"CommitTransaction 2 Attacker", "AttackCard Defender Attacker", "WaitAttack Attacker",
          "CardDamaged Defender 2 Attacker", "CommitTransaction 4 Defender", "AttackCard Attacker Defender",
          "WaitAttack Defender", "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker"},
         true,
         false},
        {"an attacker killed by a preemptive strike has its attack cancelled",
         {},
         {Ability_PreemptiveStrike},
         2,
         5,
         {"CommitTransaction 2 Attacker", "AttackCard Defender Attacker", "WaitAttack Attacker",
          "CardDamaged Defender 2 Attacker", "CommitTransaction 4 Defender", "CommitTransaction 3 Attacker",
          "CancelTransaction 3 Attacker"},
         false,
         true},
        {"retribution answers even from a defender the attack killed",
         {},
         {Ability_Retribution},
         5,
         3,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker", "AttackCard Defender Attacker",
          "WaitAttack Attacker", "CardDamaged Defender 2 Attacker", "CommitTransaction 4 Defender"},
         true,
         false},
        {"an attacker immune to retaliation sees no answer but still takes its damage call",
         {Ability_ImmuneToRetaliate},
         {},
         5,
         5,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker", "CardDamaged Defender 2 Attacker",
          "CommitTransaction 4 Defender"},
         true,
         true},
        {"a sweep attack strikes the defender's neighbour on its line, which answers first",
         {Ability_SweepAttack},
         {},
         5,
         3,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "WaitAttack Left", "CardDamaged Attacker 3 Left",
          "CommitTransaction 3 Attacker", "AttackCard Left Attacker", "WaitAttack Attacker",
          "CardDamaged Left 1 Attacker", "CommitTransaction 4 Left", "CommitTransaction 4 Defender"},
         true,
         false},
        {"a charge strikes the unit behind the defender",
         {Ability_Charge},
         {},
         5,
         3,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "WaitAttack Behind", "CardDamaged Attacker 3 Behind",
          "CommitTransaction 3 Attacker", "AttackCard Behind Attacker", "WaitAttack Attacker",
          "CardDamaged Behind 1 Attacker", "CommitTransaction 4 Behind", "CommitTransaction 4 Defender"},
         true,
         false},
    };
    for (const Case& c : cases)
    {
        Skirmish arena;
        CardUnit* const attacker = arena.UnitAt("Attacker", Player_1, {3, 1, c.attackerHp}, 2, 1);
        CardUnit* const defender = arena.UnitAt("Defender", Player_2, {2, 2, c.defenderHp}, 1, 1);
        arena.UnitAt("Left", Player_2, {2, 1, 5}, 1, 0);
        arena.UnitAt("Behind", Player_2, {2, 1, 5}, 0, 1);
        for (const EAbility ability : c.attacker)
            GiveLastingAbility(attacker, ability);
        for (const EAbility ability : c.defender)
            GiveLastingAbility(defender, ability);
        arena.m_Duel.Handler().ClearJournal();
        arena.Click(attacker);
        arena.Click(defender);
        EXPECT_EQ(arena.Fight(), c.fight) << c.name;
        EXPECT_EQ(attacker->GetLocation() == Cards::Loc_InPlay, c.attackerAlive) << c.name;
        EXPECT_EQ(defender->GetLocation() == Cards::Loc_InPlay, c.defenderAlive) << c.name;
        EXPECT_FALSE(arena.First().HasCurrentTransaction()) << c.name;
    }
}

// [Evaded and prevented attacks]

TEST_F(PlayerAttackTransactionTest, AnEvadingDefenderLeavesTheAttackOnTheCellItLeft)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, {3, 1, 5}, 2, 1);
    CardUnit* const defender = UnitAt("Defender", Player_2, {2, 2, 5}, 1, 1);
    GiveLastingAbility(defender, Ability_Evade);
    m_Duel.Handler().ClearJournal();
    Click(attacker);
    Click(defender);
    EXPECT_NE(defender->GetBattlegroundPosition(), At(1, 1));
    EXPECT_EQ(defender->GetRemainingHP(), 5);
    EXPECT_EQ(attacker->GetRemainingHP(), 5);
    EXPECT_EQ(Fight(), (Lines{"CommitTransaction 2 Attacker", "AttackBattlegroundPosition Attacker 1 1",
                              "CommitTransaction 3 Attacker", "CommitTransaction 4 Defender"}));
}

TEST_F(PlayerAttackTransactionTest, AShockwaveOnAnEmptyCellStrikesItsNeighboursWithoutAnyWaitOrRetaliation)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, {3, 1, 5}, 2, 1);
    GiveLastingAbility(attacker, Ability_Shockwave, 1);
    UnitAt("Left", Player_2, {2, 2, 5}, 1, 0);
    UnitAt("Right", Player_2, {2, 2, 5}, 1, 2);
    attacker->GetModifierList().AddCounter(CardModifier_Counter::Enrage, 2, Ability_Invalid);
    ASSERT_EQ(attacker->GetEnrageCounter(), 2);
    m_Duel.Handler().ClearJournal();
    Click(attacker);
    Click(At(1, 1));
    EXPECT_EQ(Fight(), (Lines{"CommitTransaction 2 Attacker", "AttackBattlegroundPosition Attacker 1 1",
                              "CardDamaged Attacker 1 Left", "CardDamaged Attacker 1 Right",
                              "CommitTransaction 3 Attacker"}));
    // An attack uses up the unit's enrage.
    EXPECT_EQ(attacker->GetEnrageCounter(), 0);
    EXPECT_TRUE(attacker->HasAttackedThisTurn());
}

TEST_F(PlayerAttackTransactionTest, APreventedAttackerStillStrikesEveryDefenderForNoDamage)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, {3, 1, 5}, 2, 1);
    GiveLastingAbility(attacker, Ability_SweepAttack);
    CardUnit* const defender = UnitAt("Defender", Player_2, {2, 2, 5}, 1, 1);
    CardUnit* const left = UnitAt("Left", Player_2, {2, 1, 5}, 1, 0);
    AttackPreventer preventer(First(), attacker);
    m_Duel.Handler().ClearJournal();
    Click(attacker);
    Click(defender);
    // Every damage call deals 0; the retaliations are prevented too: the
    // attacker was.
    EXPECT_EQ(Fight(), (Lines{"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
                              "CardDamaged Attacker 0 Defender", "WaitAttack Left", "CardDamaged Attacker 0 Left",
                              "CommitTransaction 3 Attacker", "AttackCard Left Attacker", "WaitAttack Attacker",
                              "WaitAttack Defender", "CardDamaged Left 0 Attacker", "CommitTransaction 4 Left",
                              "AttackCard Defender Attacker", "WaitAttack Attacker", "WaitAttack Left",
                              "CardDamaged Defender 0 Attacker", "CommitTransaction 4 Defender"}));
    EXPECT_EQ(defender->GetRemainingHP(), 5);
    EXPECT_EQ(left->GetRemainingHP(), 5);
    EXPECT_EQ(attacker->GetRemainingHP(), 5);
}
