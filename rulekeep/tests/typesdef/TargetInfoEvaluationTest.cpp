#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/BoardCards.h"
#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using RulekeepTest::GiveAbility;
using RulekeepTest::MakeHero;
using RulekeepTest::MakeUnit;
using RulekeepTest::PlaceUnit;
using RulekeepTest::UnitValues;
using Vimble::F32;
using Vimble::S32;

namespace
{
// One decision: its position, card and value.
using Record = std::tuple<const BattlegroundPosition*, const Card*, F32>;

class TargetInfoEvaluationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RandomGenerator::Instance()->Init(7, 7);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        m_Duel.GetPlayer(Player_1).SetAi(true);
        m_Duel.GetPlayer(Player_1).SetPhase(5);
        m_Hero1 = MakeHero(m_Duel, Player_1, 20);
        MakeHero(m_Duel, Player_2, 20);
        m_Owner = Spell("Spell");
    }

    // A spell of Player_1 with a gameplay id of its own.
    CardSpell* Spell(const char* name, S32 cost = 1)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>(name, Player_1, ++m_LastID);
        spell->SetCost(cost);
        return spell;
    }

    // A step of the owner card (or of card) read from a Target element.
    TargetInfo& Step(const std::string& xml, Card* card = nullptr)
    {
        return m_Duel.AddStep(card != nullptr ? *card : *m_Owner, xml);
    }

    CardUnit* UnitAt(const char* name, EPlayers controller, const UnitValues& values, S32 line, S32 column)
    {
        return PlaceUnit(m_Duel, MakeUnit(m_Duel, name, controller, values), line, column);
    }

    Card* InHand(Card* card)
    {
        m_Duel.GetPlayer(card->GetOwner()).GetHand().AddCard(card, false);
        return card;
    }

    BattlegroundPosition* At(S32 line, S32 column) { return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column); }

    static F32 Score(const TargetInfo& step, Card* card, F32 start)
    {
        F32 score = start;
        step.EvaluateUtility(TransactionTargetInfoData(), card, score);
        return score;
    }

    static std::vector<Record> Records(const GameEntity& entity)
    {
        std::vector<Record> records;
        const GameEntity::DecisionSet& decisions = entity.GetBestDecisionList();
        for (auto it = decisions.Begin(); it != decisions.End(); ++it)
            records.emplace_back((*it)->m_pPosition, (*it)->m_pCard, (*it)->m_fValue);
        return records;
    }

    // Inside the controller's AI pass.
    bool ProcessAI(TargetInfo& step)
    {
        m_Duel.Controller().SetProcessingAI(true);
        const bool recorded = step.ProcessAI(TransactionTargetInfoData());
        m_Duel.Controller().SetProcessingAI(false);
        return recorded;
    }

    RulekeepTest::DuelScope m_Duel;
    CardHero* m_Hero1 = nullptr;
    CardSpell* m_Owner = nullptr;
    Vimble::U32 m_LastID = 100;
};
} // namespace

// [Scores of a candidate card]

TEST_F(TargetInfoEvaluationTest, ScoresOfACandidateCard)
{
    // The enemy's unit can strike the own hero past an empty column; the own
    // unit is wounded.
    CardUnit* const enemy = UnitAt("Enemy", Player_2, {3, 1, 3, 4}, 1, 1);
    CardUnit* const own = UnitAt("Own", Player_1, {1, 1, 4, 2}, 2, 2);
    own->GetDamageableComponent()->SetDamage(2);
    const F32 heroBefore = (3 + 0.001f) * 4 / 2; // the enemy's hero attack with 3, halved
    const F32 heroAfter = (1 + 0.001f) * 4 / 2;  // with 1
    struct Case
    {
        const char* name;
        const char* xml;
        Card* card;
        F32 start;
        F32 expected;
    } const cases[] = {
        {"damage that kills: (2p + cost + d / (left-over + 1) x 0.5) x 2",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="5"/></Target>)", enemy, 0,
         (6 + 4 + 5.0f / 3 * 0.5f) * 2},
        {"damage that wounds adds 2p",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)", enemy, 1,
         1 + 4},
        {"damage on both sides favours the other player",
         R"(<Target Zone="Battleground" Side="Any" Amount="1"><Effect Type="Damage" Value="2"/></Target>)", enemy, 0, 4},
        {"damage on one's own card",
         R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="Damage" Value="2"/></Target>)", own, 5,
         -0.1f},
        {"a card of the other player costs its cost",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)", own, 5,
         5 - 2},
        {"heal: max / remaining - 1",
         R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="Heal" Value="2"/></Target>)", own, 0,
         4.0f / 2 - 1},
        {"heal on both sides favours the controller",
         R"(<Target Zone="Battleground" Side="Any" Amount="1"><Effect Type="Heal" Value="2"/></Target>)", own, 0,
         4.0f / 2 - 1},
        {"adjacent movement changes nothing",
         R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="AdjacentMovement"/></Target>)", own, 5,
         5},
        {"a weaker enemy attack: the lost hero damage, sign changed",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="ModifyAttack" Value="-2"/></Target>)",
         enemy, 0, -(4 * (heroAfter - heroBefore))},
        {"a weaker attack on both sides favours the other player",
         R"(<Target Zone="Battleground" Side="Any" Amount="1"><Effect Type="ModifyAttack" Value="-2"/></Target>)",
         enemy, 0, -(4 * (heroAfter - heroBefore))},
        {"a stronger unit of one's own that cannot be played is worth nothing",
         R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="ModifyAttack" Value="1"/></Target>)",
         own, 5, 0},
        {"an enemy's retaliation changes nothing",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="ModifyRetaliate" Value="-1"/></Target>)",
         enemy, 5, 5},
        {"moved to a zone: 0.2 x cost",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="MoveCardTo" Destination="Hand"/></Target>)",
         enemy, 0, 0.2f * 4},
        {"any other effect",
         R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Kill"/></Target>)", enemy, 0, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Score(Step(c.xml), c.card, c.start), c.expected) << c.name;
}

TEST_F(TargetInfoEvaluationTest, GrantedAbilitiesOfTheEffect)
{
    CardUnit* const own = UnitAt("Own", Player_1, {1, 1, 4, 3}, 2, 2);
    CardUnit* const inHand = MakeUnit(m_Duel, "InHand", Player_1, {1, 1, 4, 3});
    struct Case
    {
        const char* name;
        EAbility ability;
        Card* card;
        S32 enemiesInColumn;
        F32 expected;
    } const cases[] = {
        {"a full enemy column comes into reach of the back line", Ability_AttackBackLine, own, 2, 5 + 1},
        {"one enemy of the column", Ability_AttackBackLine, own, 1, 5},
        {"off the board, any other effect", Ability_AttackBackLine, inHand, 2, 5 + 0.1f},
        {"dying on combat damage: 2 x cost", Ability_DieOnCombatDamage, own, 0, 5 + 2 * 3},
    };
    for (const Case& c : cases)
    {
        std::vector<CardUnit*> enemies;
        for (S32 line = 1; line > 1 - c.enemiesInColumn; --line)
            enemies.push_back(UnitAt("Enemy", Player_2, {1, 1, 4}, line, 2));
        TargetInfo& step = Step(R"(<Target Zone="Battleground" Side="Friendly" Amount="1"/>)");
        step.GetEffects().Modifiers.AddAbilityModifier(c.ability, Cards::Duration_Permanent, nullptr, false,
                                                       Ability_Invalid, false, false);
        EXPECT_EQ(Score(step, c.card, 5), c.expected) << c.name;
        for (CardUnit* const enemy : enemies)
            m_Duel.Board().RemoveCard(enemy);
    }
}

// [Scores of a whole step]

TEST_F(TargetInfoEvaluationTest, DrawScoresThreeOverTheHand)
{
    struct Case
    {
        const char* name;
        S32 handSize;
        bool secondStep;
        F32 expected;
    } const cases[] = {
        {"four cards in hand", 4, false, 3.0f / 4},
        {"an empty hand", 0, false, 3},
        {"a card of two steps", 4, true, 0},
    };
    for (const Case& c : cases)
    {
        CardSpell* const owner = Spell("Draw");
        Hand& hand = m_Duel.GetPlayer(Player_1).GetHand();
        while (hand.GetAllCards().Size() > static_cast<Vimble::U32>(c.handSize))
            hand.RemoveCard(hand.GetAllCards()[0]);
        while (hand.GetAllCards().Size() < static_cast<Vimble::U32>(c.handSize))
            InHand(Spell("Other"));
        if (c.secondStep)
            Step(R"(<Target><Effect Type="Heal" Value="1"/></Target>)", owner);
        TargetInfo& draw = Step(R"(<Target><Effect Type="Draw" Value="1"/></Target>)", owner);
        EXPECT_EQ(Score(draw, nullptr, 9), c.expected) << c.name;
    }
}

TEST_F(TargetInfoEvaluationTest, GainResourcesPaysWhenTheHandIsTooDear)
{
    // Two playable spells of cost 2; the owner gains 3 for 0.
    struct Case
    {
        const char* name;
        S32 resources;
        bool ownerInHand;
        F32 expected;
    } const cases[] = {
        {"the gains pay the cheapest card", 3, true, 5 + 1000},
        {"the hand is affordable", 4, true, 0},
        {"no gains", 3, false, 0},
    };
    for (const Case& c : cases)
    {
        Player& player = m_Duel.GetPlayer(Player_1);
        while (!player.GetHand().GetAllCards().IsEmpty())
            player.GetHand().RemoveCard(player.GetHand().GetAllCards()[0]);
        player.SetResources(c.resources);
        CardSpell* const owner = Spell("Gain", 0);
        TargetInfo& gain = Step(R"(<Target><Effect Type="GainResources" Value="3"/></Target>)", owner);
        std::vector<Card*> hand{InHand(Spell("First", 2)), InHand(Spell("Second", 2))};
        if (c.ownerInHand)
            hand.push_back(InHand(owner));
        for (Card* const card : hand)
        {
            card->CheckPlayability();
            ASSERT_TRUE(card->GetPlayability(Player_1)) << c.name;
        }
        EXPECT_EQ(Score(gain, nullptr, 5), c.expected) << c.name;
    }
}

TEST_F(TargetInfoEvaluationTest, IncreaseLevelScoresTheLevelTheHandNeeds)
{
    CardSpell* const owner = Spell("Level");
    owner->GetRefLevels()[Resource_Might] = 9; // the owner itself does not count
    InHand(owner);
    InHand(Spell("Needs3"))->GetRefLevels()[Resource_Might] = 3;
    InHand(Spell("Needs2"))->GetRefLevels()[Resource_Might] = 2;
    TargetInfo& step = Step(R"(<Target><Effect Type="IncreaseLevel" LevelType="Might" Value="1"/></Target>)", owner);
    EXPECT_EQ(step.GetHighestLevelCard(), 3);
    struct Case
    {
        S32 heroMight;
        F32 expected;
    } const cases[] = {{2, 1}, {3, 0.0001f}};
    for (const Case& c : cases)
    {
        m_Hero1->SetLevel(Resource_Might, c.heroMight, false);
        EXPECT_EQ(Score(step, nullptr, 5), c.expected) << c.heroMight;
    }
}

TEST_F(TargetInfoEvaluationTest, StepsWithoutAKnownEffect)
{
    TargetInfo& plain = Step(R"(<Target/>)");
    TargetInfo& withSubTargets = Step(R"(<Target><Subgroup><Target/></Subgroup></Target>)");
    TargetInfo& choice = Step(R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup>
                                   <Target Zone="None"><Option Value="0"/></Target>
                                   <Target Zone="None"><Option Value="1"/></Target></Subgroup></Target>)");
    choice.PostLoad();
    EXPECT_EQ(Score(plain, nullptr, 5), 0.01f);
    EXPECT_EQ(Score(withSubTargets, nullptr, 5), 5);
    EXPECT_EQ(Score(choice, nullptr, 5), 5); // no option chosen yet
    choice.SetCurrentOption(1);
    EXPECT_EQ(Score(choice, nullptr, 5), 0.1f);
}

// [Decisions]

TEST_F(TargetInfoEvaluationTest, OutsideTheAIPassNothingIsRecorded)
{
    UnitAt("Enemy", Player_2, {0, 0, 3, 4}, 1, 1);
    TargetInfo& step =
        Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="5"/></Target>)");
    EXPECT_FALSE(step.ProcessAI(TransactionTargetInfoData()));
    EXPECT_FALSE(m_Owner->GetTargetInfoList().ProcessAI(TransactionTargetInfoData()));
    EXPECT_TRUE(m_Owner->GetBestDecisionList().Empty());
}

TEST_F(TargetInfoEvaluationTest, EachCandidateCardWithAPositiveScoreIsADecision)
{
    CardUnit* const weak = UnitAt("Weak", Player_2, {0, 0, 3, 4}, 1, 1);
    CardUnit* const strong = UnitAt("Strong", Player_2, {0, 0, 9, 4}, 1, 2);
    UnitAt("Own", Player_1, {0, 0, 3, 4}, 2, 2);
    TargetInfo& enemy =
        Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="5"/></Target>)");
    EXPECT_TRUE(ProcessAI(enemy));
    EXPECT_EQ(Records(*m_Owner), (std::vector<Record>{{At(1, 1), weak, (6 + 4 + 5.0f / 3 * 0.5f) * 2},
                                                       {At(1, 2), strong, 10}}));
    // No inputs are left behind.
    EXPECT_EQ(enemy.GetCurrentNumberOfTarget(), 0u);

    // A damage on one's own units scores -0.1: nothing.
    CardSpell* const owner = Spell("Friendly");
    TargetInfo& friendly = Step(
        R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="Damage" Value="5"/></Target>)", owner);
    EXPECT_FALSE(ProcessAI(friendly));
    EXPECT_TRUE(owner->GetBestDecisionList().Empty());
}

TEST_F(TargetInfoEvaluationTest, ASwapWithThePreviousUnitScoresNothingBeforeAUnitIsChosen)
{
    // Evaluated step by step, the swap has no unit to test its candidates
    // against: no decision and no report (the fixture fails on one).
    UnitAt("First", Player_1, {1, 1, 3}, 2, 1);
    UnitAt("Second", Player_1, {1, 1, 3}, 2, 2);
    Step(R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><CardType Include="Unit"/></Target>)");
    TargetInfo& swap = Step(R"(<Target Zone="Battleground" Side="Friendly" Amount="1" CantTargetPrevious="True">)"
                            R"(<CardType Include="Unit"/><Effect Type="SwapWithLastTarget"/></Target>)");
    EXPECT_FALSE(ProcessAI(swap));
    EXPECT_TRUE(m_Owner->GetBestDecisionList().Empty());
}

TEST_F(TargetInfoEvaluationTest, ACandidateCarryingACopyOfTheCardIsSkipped)
{
    // An enchantment of the same card already sits on the first enemy.
    CardUnit* const carrier = UnitAt("Carrier", Player_2, {0, 0, 9, 4}, 1, 1);
    CardUnit* const other = UnitAt("Other", Player_2, {0, 0, 9, 4}, 1, 2);
    carrier->Attach(m_Duel.Make<CardSpell>("Spell", Player_1, m_Owner->GetGameplayID().GetValue()));
    TargetInfo& step =
        Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)");
    EXPECT_TRUE(ProcessAI(step));
    EXPECT_EQ(Records(*m_Owner), (std::vector<Record>{{At(1, 2), other, 4}}));
}

TEST_F(TargetInfoEvaluationTest, APositionStepOfANonUnitScoresEveryValidPosition)
{
    // Each cell scores 0.1 whatever it holds: the enemy's unit would be worth
    // 2 x 1 to the damage, its empty cells nothing.
    CardUnit* const enemy = UnitAt("Enemy", Player_2, {0, 0, 3, 4}, 1, 1);
    UnitAt("Own", Player_1, {0, 0, 3, 4}, 2, 1);
    struct Case
    {
        const char* name;
        const char* xml;
    } const cases[] = {
        {"any cell of the enemy",
         R"(<Target Zone="BattlegroundPosition" Side="Enemy" Amount="1"><Effect Type="Damage" Value="1"/></Target>)"},
        {"the empty cells of one's own",
         R"(<Target Zone="BattlegroundPosition" Side="Friendly" Amount="1" BattlegroundPositionState="NoUnit"><Effect Type="Damage" Value="1"/></Target>)"},
    };
    for (const Case& c : cases)
    {
        CardSpell* const owner = Spell("Cells");
        TargetInfo& step = Step(c.xml, owner);
        EXPECT_TRUE(ProcessAI(step)) << c.name;
        std::vector<Record> expected;
        for (S32 line = 0; line <= 4; ++line)
        {
            for (S32 column = 0; column <= 4; ++column)
            {
                if (At(line, column) != nullptr && step.IsValidInput(At(line, column)))
                    expected.emplace_back(At(line, column), nullptr, 0.1f);
            }
        }
        ASSERT_FALSE(expected.empty()) << c.name;
        // Equal scores: the latest recorded first.
        std::vector<Record> recorded = Records(*owner);
        EXPECT_EQ(std::vector<Record>(recorded.rbegin(), recorded.rend()), expected) << c.name;
    }
    EXPECT_TRUE(Step(cases[0].xml).IsValidInput(enemy->GetBattlegroundPosition()));
}

TEST_F(TargetInfoEvaluationTest, AStepAsAWholeIsADecisionOfItsCard)
{
    InHand(Spell("First"));
    InHand(Spell("Second"));
    TargetInfo& draw = Step(R"(<Target><Effect Type="Draw" Value="1"/></Target>)");
    EXPECT_TRUE(ProcessAI(draw));
    EXPECT_EQ(Records(*m_Owner), (std::vector<Record>{{nullptr, m_Owner, 3.0f / 2}}));
}

TEST_F(TargetInfoEvaluationTest, AUnitsAttackStepIsTheUnitsOwnEvaluation)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 0, 5}, 2, 1);
    TargetInfo& attack = Step(R"(<Target Zone="Hero" Side="Enemy" Amount="1"/>)", unit);
    attack.GetEffects().Attack = true;
    EXPECT_TRUE(ProcessAI(attack));
    const Card* const enemyHero = m_Duel.Board().GetHeroCard(Player_2);
    EXPECT_EQ(Records(*unit), (std::vector<Record>{{nullptr, enemyHero, (3 + 0.001f) * 4}}));
}

TEST_F(TargetInfoEvaluationTest, TiedDecisionsAreOrderedByRecordAndBrokenByTheMainStream)
{
    // Two equal enemies: the later one comes first, and picking the best
    // draws once from the duel's stream.
    CardUnit* const first = UnitAt("First", Player_2, {0, 0, 9, 4}, 1, 0);
    CardUnit* const second = UnitAt("Second", Player_2, {0, 0, 9, 4}, 1, 2);
    TargetInfo& step =
        Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)");
    ProcessAI(step);
    EXPECT_EQ(Records(*m_Owner), (std::vector<Record>{{At(1, 2), second, 4}, {At(1, 0), first, 4}}));
    RandomGenerator::Stream reference(7);
    const S32 draw = reference.RandInt(0, 2);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    EXPECT_EQ(m_Owner->GetBestDecisionCard(), draw == 0 ? second : first);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore + 1);
}

TEST_F(TargetInfoEvaluationTest, ACardDecidesWhenPlayableForItsController)
{
    CardUnit* const enemy = UnitAt("Enemy", Player_2, {0, 0, 9, 4}, 1, 1);
    Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)");
    InHand(m_Owner);
    m_Duel.GetPlayer(Player_1).SetResources(5);
    m_Owner->AddDecision(nullptr, nullptr, 50); // an old decision
    m_Duel.Controller().SetProcessingAI(true);
    EXPECT_FALSE(m_Owner->EvaluateUtility(TransactionTargetInfoData(), GameEntity::AIPass_Normal));
    EXPECT_TRUE(m_Owner->GetBestDecisionList().Empty());
    m_Owner->CheckPlayability();
    EXPECT_TRUE(m_Owner->EvaluateUtility(TransactionTargetInfoData(), GameEntity::AIPass_Early));
    m_Duel.Controller().SetProcessingAI(false);
    EXPECT_EQ(Records(*m_Owner), (std::vector<Record>{{At(1, 1), enemy, 4}}));
}
