#include "rulekeep/card/EffectVariable.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParsedXml;
using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class EffectVariableTest : public ::testing::Test
{
protected:
    // A variable read from one element for the card.
    std::unique_ptr<EffectVariable> Read(const std::string& xml, Card* card = nullptr)
    {
        ParsedXml parsed(xml);
        auto variable = std::make_unique<EffectVariable>();
        variable->InitFromXML(parsed.Root(), card);
        return variable;
    }

    template <class Kind> Kind* Make(EPlayers controller, S32 cost = 0)
    {
        Kind* const card = m_Duel.Make<Kind>("Card", controller, 8);
        card->SetCost(cost);
        return card;
    }

    DuelScope m_Duel;
    RecordingAssertHandler m_Asserts;
};

// [Reading]

TEST_F(EffectVariableTest, AVariableWithOnlyAKindCountsForAnySide)
{
    const auto variable = Read(R"(<Variable Type="HeroHP"/>)");
    EXPECT_EQ(variable->GetType(), VariableType_HeroHP);
    EXPECT_EQ(variable->GetSide(), Targets::Side_Any);
    EXPECT_EQ(variable->GetUnitType(), Unit::Type_Any);
    EXPECT_EQ(variable->GetSources(), 0);
    EXPECT_EQ(variable->GetValueModifier(), IntOperator(0));
    EXPECT_EQ(variable->GetAbility(), Ability_Count);
    EXPECT_EQ(m_Asserts.Count(), 0u);

    const EffectVariable fresh;
    EXPECT_EQ(fresh.GetSide(), Targets::Side_Friendly);
    EXPECT_EQ(fresh.GetLevelType(), Resource_None);
    EXPECT_EQ(fresh.GetIncludeFaction(), Cards::Faction_All);
}

TEST_F(EffectVariableTest, KindsReadTheirParameters)
{
    Card* const card = Make<CardSpell>(Player_1);
    const auto ability = Read(R"(<Variable Type="AbilityValue" Ability="fear"/>)", card);
    EXPECT_EQ(ability->GetAbility(), Ability_Fear);
    EXPECT_EQ(ability->GetCard(), card);

    const auto children = Read(R"(<Variable Type="CardChildrenCount" IncludeSchool="Fire|Water" IncludeFaction="Neutral"
                          ExcludeFaction="Quorin"/>)");
    EXPECT_EQ(children->GetSchool(), Cards::School_Fire | Cards::School_Water);
    EXPECT_EQ(children->GetIncludeFaction(), Cards::Faction_Neutral);
    EXPECT_EQ(children->GetExcludeFaction(), Cards::Faction_Quorin);

    const auto occupants = Read(R"(<Variable Type="OccupantCount" IncludeSchool="Fire"/>)");
    EXPECT_EQ(occupants->GetSchool(), Cards::School_None); // only the children count schools
    EXPECT_EQ(occupants->GetIncludeFaction(), Cards::Faction_All);

    const auto level = Read(R"(<Variable Type="Level" LevelType="Magic" Side="Enemy" UnitType="Flyer"
                                          ValueModifier="2x" UseCurrentTarget="True" UseParent="True"/>)");
    EXPECT_EQ(level->GetLevelType(), Resource_Magic);
    EXPECT_EQ(level->GetSide(), Targets::Side_Enemy);
    EXPECT_EQ(level->GetUnitType(), Unit::Type_Flyer);
    EXPECT_EQ(level->GetValueModifier(), IntOperator(2.0f, IntOperator::Multiply));
    EXPECT_EQ(level->GetSources(), EffectVariable::Source_CurrentTarget | EffectVariable::Source_Parent);

    const auto counters = Read(R"(<Variable Type="CounterCount" CounterType="Poison"/>)");
    EXPECT_EQ(counters->GetCounterType(), CardModifier_Counter::Poison);

    const auto played = Read(R"(<Variable Type="CardPlayedCount"><CardFilter IncludeCardType="Spell"/>
                                 <CardFilter IncludeCardType="Unit"/></Variable>)");
    EXPECT_EQ(played->GetFilter().GetCardType(), Cards::Type_Spell);
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(EffectVariableTest, AnUnknownKindIsAnError)
{
    const auto variable = Read(R"(<Variable Type="Everything"/>)");
    EXPECT_EQ(variable->GetType(), VariableType_None);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              (std::vector<std::string>{" / GameplayError: Unknown VariableType string Everything\n",
                                        " / GameplayError: Unknonw Variable Type\n"}));
    m_Asserts.Clear();
    EXPECT_EQ(variable->GetValue(nullptr, nullptr, Player_1), 0);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(), std::vector<std::string>{" / GameplayError: Unknonw Variable Type\n"});
}

TEST_F(EffectVariableTest, ALevelWithoutTypeIsAnError)
{
    const auto variable = Read(R"(<Variable Type="CardLevel"/>)");
    EXPECT_EQ(variable->GetLevelType(), Resource_None);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Unknown XML Level Type : LevelType\n"});
}

TEST_F(EffectVariableTest, ATargetCountOwnsTheFirstStepOfItsTarget)
{
    Card* const card = Make<CardSpell>(Player_1);
    const auto counting = Read(R"(<Variable Type="TargetCount" MustBeTargetable="True">
                                    <Target Zone="Battleground" Amount="all"/><Target Zone="Hand"/></Variable>)",
                               card);
    ASSERT_NE(counting->GetTargetInfo(), nullptr);
    EXPECT_EQ(counting->GetTargetInfo()->GetZone(), Zones::Zone_Battleground);
    EXPECT_TRUE(counting->GetTargetInfo()->IsCardCount());
    EXPECT_TRUE(counting->GetTargetInfo()->MustBeTargetable());
    EXPECT_FALSE(counting->GetTargetInfo()->IsTransactionDirty());
    EXPECT_EQ(counting->GetTargetInfo()->GetCard(), card);
    EXPECT_EQ(m_Asserts.Count(), 0u);

    // A Clone target reads as two steps: reported; the step itself counts,
    // not the position step that follows it.
    const auto clone = Read(R"(<Variable Type="TargetCount"><Target Zone="Battleground" Amount="1">
                                 <Effect Type="Clone"/></Target></Variable>)");
    ASSERT_NE(clone->GetTargetInfo(), nullptr);
    EXPECT_EQ(clone->GetTargetInfo()->GetZone(), Zones::Zone_Battleground);
    EXPECT_FALSE(clone->GetTargetInfo()->MustBeTargetable());
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"targetInfoList.Size() == 1"});

    m_Asserts.Clear();
    const auto none = Read(R"(<Variable Type="TargetCount"/>)");
    EXPECT_EQ(none->GetTargetInfo(), nullptr);
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"targetInfoList.Size() == 1"});
    EXPECT_EQ(none->GetValue(nullptr, nullptr, Player_1), 0);

    const EffectVariable copy(*counting);
    EXPECT_NE(copy.GetTargetInfo(), counting->GetTargetInfo());
    EXPECT_EQ(copy.GetTargetInfo()->GetZone(), Zones::Zone_Battleground);
}

// [Values]

TEST_F(EffectVariableTest, CardValuesMeasureTheVariablesCard)
{
    CardSpell* const spell = Make<CardSpell>(Player_1, 4);
    spell->GetRefLevels() = Cards::Level(1, 2, 3);
    CardHero* const hero = Make<CardHero>(Player_1);
    hero->GetDamageableComponent()->SetBaseMaxHP(20);
    hero->GetDamageableComponent()->SetDamage(6);
    struct Case
    {
        const char* xml;
        Card* card;
        S32 expected;
    } const cases[] = {
        {R"(<Variable Type="BaseCardCost"/>)", spell, 4},
        {R"(<Variable Type="CardCost"/>)", spell, 4},
        {R"(<Variable Type="CardCost" ValueModifier="-1"/>)", spell, 3},
        {R"(<Variable Type="CardLevel" LevelType="Destiny"/>)", spell, 3},
        {R"(<Variable Type="CardDamage"/>)", hero, 6},
        {R"(<Variable Type="CardHealth"/>)", hero, 14},
        {R"(<Variable Type="CardHealth"/>)", spell, 0},
        {R"(<Variable Type="CardAttack"/>)", spell, 0},
        {R"(<Variable Type="CardAttack" ValueModifier="3"/>)", spell, 3},
        {R"(<Variable Type="CardRetaliation"/>)", hero, 0},
        {R"(<Variable Type="UnitAttackCount"/>)", spell, 0},
        {R"(<Variable Type="BaseCardCost"/>)", nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml, c.card)->GetValue(nullptr, nullptr, Player_1), c.expected) << c.xml;
}

TEST_F(EffectVariableTest, AMultiplierAppliesAfterTheCount)
{
    CardSpell* const spell = Make<CardSpell>(Player_1, 3);
    EXPECT_EQ(
        Read(R"(<Variable Type="BaseCardCost" ValueModifier="2x"/>)", spell)->GetValue(nullptr, nullptr, Player_1), 6);
    EXPECT_EQ(
        Read(R"(<Variable Type="BaseCardCost" ValueModifier="2ma"/>)", spell)->GetValue(nullptr, nullptr, Player_1), 3);
    EXPECT_EQ(
        Read(R"(<Variable Type="BaseCardCost" ValueModifier="2mi"/>)", spell)->GetValue(nullptr, nullptr, Player_1), 2);
}

TEST_F(EffectVariableTest, ResourcesAndHeroesCountForTheSide)
{
    Quill* const controller = Quill::Instance();
    controller->GetPlayer(Player_1)->SetResources(5);
    controller->GetPlayer(Player_2)->SetResources(2);
    CardHero* const hero = Make<CardHero>(Player_2);
    hero->GetDamageableComponent()->SetBaseMaxHP(25);
    controller->GetBattleground()->SetHero(Player_2, hero);
    CardSpell* const enemyCard = Make<CardSpell>(Player_2);
    struct Case
    {
        const char* xml;
        const Card* card;
        EPlayers player;
        S32 expected;
    } const cases[] = {
        {R"(<Variable Type="Resources"/>)", nullptr, Player_1, 5},
        {R"(<Variable Type="Resources" Side="Enemy"/>)", nullptr, Player_1, 2},
        {R"(<Variable Type="Resources" Side="Context"/>)", enemyCard, Player_1, 2},
        {R"(<Variable Type="Resources"/>)", nullptr, Player_Invalid, 0},
        {R"(<Variable Type="HeroHP" Side="Enemy"/>)", nullptr, Player_1, 25},
        {R"(<Variable Type="HeroHP"/>)", nullptr, Player_1, 0}, // no hero of Player_1
        {R"(<Variable Type="HeroHP"/>)", nullptr, Player_2, 25},
        {R"(<Variable Type="HeroHP"/>)", nullptr, Player_Invalid, 0},
        {R"(<Variable Type="Level" LevelType="Might"/>)", nullptr, Player_Invalid, 0},
        {R"(<Variable Type="CardPlayedCount"/>)", nullptr, Player_Invalid, 0},
        {R"(<Variable Type="LibraryTopCard"/>)", nullptr, Player_Invalid, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml)->GetValue(nullptr, c.card, c.player), c.expected) << c.xml << " " << c.player;
}

TEST_F(EffectVariableTest, AHeroStruckPastItsLastHitPointHasNoneLeft)
{
    CardHero* const hero = Make<CardHero>(Player_1);
    hero->GetDamageableComponent()->SetBaseMaxHP(3);
    hero->GetDamageableComponent()->SetDamage(5);
    Quill::Instance()->GetBattleground()->SetHero(Player_1, hero);
    EXPECT_EQ(Read(R"(<Variable Type="HeroHP"/>)")->GetValue(nullptr, nullptr, Player_1), 0);
}

TEST_F(EffectVariableTest, TheCurrentTargetAlsoSwitchesThePlayerButLaterSourcesOnlyTheCard)
{
    Quill* const controller = Quill::Instance();
    controller->GetPlayer(Player_1)->SetResources(7);
    controller->GetPlayer(Player_2)->SetResources(1);
    CardSpell* const own = Make<CardSpell>(Player_1, 1);
    CardSpell* const target = Make<CardSpell>(Player_2, 2);
    CardUnit* const parent = Make<CardUnit>(Player_1, 9);
    parent->Attach(own);

    // The player switches to the target's controller with the card...
    EXPECT_EQ(Read(R"(<Variable Type="Resources" UseCurrentTarget="True"/>)", own)->GetValue(nullptr, target, Player_1),
              1);
    // ...and the measured card to the target.
    EXPECT_EQ(
        Read(R"(<Variable Type="BaseCardCost" UseCurrentTarget="True"/>)", own)->GetValue(nullptr, target, Player_1),
        2);
    // The parent overrides the card but not the player.
    EXPECT_EQ(Read(R"(<Variable Type="BaseCardCost" UseCurrentTarget="True" UseParent="True"/>)", own)
                  ->GetValue(nullptr, target, Player_1),
              9);
    EXPECT_EQ(Read(R"(<Variable Type="Resources" UseCurrentTarget="True" UseParent="True"/>)", own)
                  ->GetValue(nullptr, target, Player_1),
              1);
    // Without a card, the effect's target card stands in.
    TargetInfo step(own);
    step.GetEffects().TargetCard = target;
    EXPECT_EQ(
        Read(R"(<Variable Type="BaseCardCost" UseCurrentTarget="True"/>)", own)->GetValue(&step, nullptr, Player_1), 2);
    // The trigger's card comes from the step's transaction.
    PlayerTransaction transaction(m_Duel.GetPlayer(Player_1), PlayerTransaction::Transaction_Play, own, nullptr, true);
    TransactionTargetInfoData data;
    data.m_pTriggerTarget = parent;
    transaction.SetTargetInfoData(data);
    step.SetPlayerTransaction(&transaction);
    EXPECT_EQ(Read(R"(<Variable Type="BaseCardCost" FromTrigger="True"/>)", own)->GetValue(&step, nullptr, Player_1),
              9);
    EXPECT_EQ(Read(R"(<Variable Type="BaseCardCost" FromTrigger="True"/>)", own)->GetValue(nullptr, nullptr, Player_1),
              1);
    parent->Detach(own);
}

TEST_F(EffectVariableTest, TheLastTargetIsTheCardOfThePreviousStep)
{
    CardSpell* const own = Make<CardSpell>(Player_1, 1);
    CardSpell* const chosen = Make<CardSpell>(Player_1, 6);
    TargetInfoList list;
    TargetInfo* const first = QUILL_NEW(TargetInfo, own);
    first->SetNumberOfTarget(1);
    first->SetZone(Zones::Zone_Hand);
    list.PushBack(first);
    TargetInfo* const second = QUILL_NEW(TargetInfo, own);
    list.PushBack(second);
    const auto variable = Read(R"(<Variable Type="BaseCardCost" UseLastTarget="True"/>)", own);
    EXPECT_EQ(variable->GetValue(second, nullptr, Player_1), 0); // nothing chosen yet
    CardVector cards;
    cards.AddCard(chosen);
    first->AddInputList(&cards);
    EXPECT_EQ(variable->GetValue(second, nullptr, Player_1), 6);
    EXPECT_EQ(variable->GetValue(nullptr, nullptr, Player_1), 0);
}

TEST_F(EffectVariableTest, ChildrenCountOnlyTheSpellsOfTheSchool)
{
    CardUnit* const unit = Make<CardUnit>(Player_1);
    CardSpell* const fire = Make<CardSpell>(Player_1);
    fire->SetSchool(Cards::School_Fire);
    CardFortune* const fortune = Make<CardFortune>(Player_1);
    unit->Attach(fire);
    unit->Attach(fortune);
    EXPECT_EQ(Read(R"(<Variable Type="CardChildrenCount"/>)", unit)->GetValue(nullptr, nullptr, Player_1), 2);
    EXPECT_EQ(Read(R"(<Variable Type="CardChildrenCount" IncludeSchool="Fire"/>)", unit)
                  ->GetValue(nullptr, nullptr, Player_1),
              1);
    EXPECT_EQ(Read(R"(<Variable Type="CardChildrenCount" IncludeSchool="Water"/>)", unit)
                  ->GetValue(nullptr, nullptr, Player_1),
              0);
    unit->Detach(fire);
    unit->Detach(fortune);
}

TEST_F(EffectVariableTest, AttackersAndCountersOfTheBoard)
{
    Battleground* const board = Quill::Instance()->GetBattleground();
    Quill::Instance()->SetActivePlayer(Player_1, true);
    CardUnit* const melee = Make<CardUnit>(Player_1);
    melee->SetUnitType(Unit::Type_Melee);
    board->DeployToBattlegroundPosition(melee, board->GetAbsoluteBattlegroundPosition(2, 1));
    melee->SetController(Player_1);
    CardUnit* const shooter = Make<CardUnit>(Player_1);
    shooter->SetUnitType(Unit::Type_Shooter);
    board->DeployToBattlegroundPosition(shooter, board->GetAbsoluteBattlegroundPosition(3, 1));
    shooter->SetController(Player_1);
    board->CountAttack(melee);
    board->CountAttack(shooter);
    melee->GetModifierList().AddCounter(CardModifier_Counter::Poison, 2, Ability_Invalid);
    struct Case
    {
        const char* xml;
        const Card* card;
        S32 expected;
    } const cases[] = {
        {R"(<Variable Type="AttackerCount" Side="Friendly"/>)", nullptr, 2},
        {R"(<Variable Type="AttackerCount" Side="Friendly" UnitType="Shooter"/>)", nullptr, 1},
        {R"(<Variable Type="AttackerCountPerLine" UseCurrentTarget="True"/>)", melee, 1},
        {R"(<Variable Type="CounterCount" CounterType="Poison" UseCurrentTarget="True"/>)", melee, 2},
        {R"(<Variable Type="InPlayCounterCount" CounterType="Poison" Side="Friendly"/>)", nullptr, 2},
        {R"(<Variable Type="InPlayCounterCount" CounterType="Poison" Side="Enemy"/>)", nullptr, 0},
        {R"(<Variable Type="InPlayCounterCount" CounterType="Poison"/>)", nullptr, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml)->GetValue(nullptr, c.card, Player_1), c.expected) << c.xml;
}

TEST_F(EffectVariableTest, OccupantsCountByFaction)
{
    Battleground* const board = Quill::Instance()->GetBattleground();
    CardBuilding* const building = Make<CardBuilding>(Player_1);
    CardUnit* const occupant = Make<CardUnit>(Player_1);
    occupant->SetFaction(Cards::Faction_Quorin);
    BattlegroundPosition* const position = board->GetAbsoluteBattlegroundPosition(2, 1);
    board->DeployToBattlegroundPosition(building, position);
    const auto quorin = Read(R"(<Variable Type="OccupantCount" IncludeFaction="Quorin"/>)", building);
    const auto notQuorin = Read(R"(<Variable Type="OccupantCount" ExcludeFaction="Quorin"/>)", building);
    EXPECT_EQ(quorin->GetValue(nullptr, nullptr, Player_1), 0); // nobody on it yet
    board->DeployToBattlegroundPosition(occupant, position);
    EXPECT_EQ(quorin->GetValue(nullptr, nullptr, Player_1), 1);
    EXPECT_EQ(notQuorin->GetValue(nullptr, nullptr, Player_1), 0);
}
} // namespace
