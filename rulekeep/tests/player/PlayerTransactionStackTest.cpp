#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/quill/Quill.h"

#include "support/BoardCards.h"
#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::GiveAbility;
using RulekeepTest::GiveLastingAbility;
using RulekeepTest::MakeHero;
using RulekeepTest::MakeUnit;
using RulekeepTest::PlaceUnit;
using RulekeepTest::UnitValues;
using Vimble::S32;
using Lines = std::vector<std::string>;

namespace
{
// A started duel whose Player_1 acts, both heroes with 20 hit points.
class Arena
{
public:
    Arena()
    {
        m_Duel.StartDuel();
        m_Hero1 = MakeHero(m_Duel, Player_1, 20);
        m_Hero2 = MakeHero(m_Duel, Player_2, 20);
    }

    CardUnit* UnitAt(const char* name, EPlayers controller, const UnitValues& values, S32 line, S32 column)
    {
        return PlaceUnit(m_Duel, MakeUnit(m_Duel, name, controller, values), line, column);
    }

    BattlegroundPosition* At(S32 line, S32 column) { return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column); }
    Player& First() { return m_Duel.GetPlayer(Player_1); }

    // The host's action text, as a click on the card or the cell.
    void Click(const Card* card) { Act("click c" + std::to_string(card->GetUniqueID())); }
    void Click(const BattlegroundPosition* cell)
    {
        Act("click b(" + std::to_string(cell->GetColumn()) + "," + std::to_string(cell->GetLine()) + ")");
    }
    void Act(const std::string& action)
    {
        // The board's cards learn what they may do, as every update does.
        m_Duel.Controller().Update();
        m_Duel.Controller().HandleAction(action.c_str(), nullptr);
    }

    // The fight as the host saw it: commits, cancels, attacks and damage.
    Lines Fight()
    {
        Lines lines;
        for (const std::string& line : m_Duel.Handler().Journal())
        {
            for (const char* prefix : {"CommitTransaction", "CancelTransaction", "AttackCard", "AttackBattlegroundPosition",
                                       "WaitAttack", "CardDamaged"})
            {
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line);
            }
        }
        return lines;
    }

    RulekeepTest::DuelScope m_Duel;
    CardHero* m_Hero1 = nullptr;
    CardHero* m_Hero2 = nullptr;
};

class PlayerTransactionStackTest : public ::testing::Test, public Arena
{
};
} // namespace

// [Resolution order]

TEST(PlayerAttackResolutionTest, AttacksRetaliationsAndDeathsResolveInTheOrderOfTheRules)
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
        Arena arena;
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
