#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "vimble/pattern/RefCountedPtr.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParsedXml;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Cell = std::pair<S32, S32>; // line, column
using Cells = std::vector<Cell>;

class TargetInfoValidationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Controller = &m_Duel.Controller();
        m_Controller->SetOwnPlayerAndAuthority(Player_1, Player_1);
        m_Controller->SetActivePlayer(Player_1, true);
        m_Board = &m_Duel.Board();
        m_Owner = Make<CardSpell>(Player_1);
    }

    void TearDown() override { m_Steps.Clear(); }

    // A card of its own gameplay id.
    template <class Kind> Kind* Make(EPlayers controller) { return m_Duel.Make<Kind>("Card", controller, ++m_LastID); }

    BattlegroundPosition* At(S32 line, S32 column) { return m_Board->GetAbsoluteBattlegroundPosition(line, column); }

    template <class Kind = CardUnit> Kind* Place(EPlayers controller, S32 line, S32 column)
    {
        Kind* const card = Make<Kind>(controller);
        if constexpr (std::is_same_v<Kind, CardUnit>)
        {
            card->SetUnitType(Unit::Type_Melee);
            card->GetDamageableComponent()->SetBaseMaxHP(3);
        }
        m_Board->DeployToBattlegroundPosition(card, At(line, column));
        card->SetController(controller);
        return card;
    }

    // The steps of one Target element for the owner card, in a list; the last
    // one is returned.
    TargetInfo& Read(const std::string& xml)
    {
        ParsedXml parsed(xml);
        TargetInfoPtrList read;
        ParseTargetInfo(parsed.Root(), m_Owner, false, read);
        m_Steps.TakeAll(read);
        return *m_Steps.GetIndex(m_Steps.Size() - 1);
    }

    // A play effect on the card's effective list; filtered ones concern every card.
    void GivePlayEffect(Card* card, CardModifier_PlayEffect::PlayEffect playEffect)
    {
        card->GetEffectiveModifiers().AddPlayEffectModifier(playEffect, IntOperator(0), Cards::Duration_Static,
                                                            nullptr, m_AnyCard.Get(), Ability_Invalid, false, false);
    }

    Cells ValidCells(const TargetInfo& step)
    {
        Cells cells;
        for (S32 line = 0; line < 5; ++line)
        {
            for (S32 column = 0; column < 5; ++column)
            {
                if (step.IsValidInput(At(line, column)))
                    cells.emplace_back(line, column);
            }
        }
        return cells;
    }

    DuelScope m_Duel;
    RecordingAssertHandler m_Asserts;
    U32 m_LastID = 20;
    Quill* m_Controller = nullptr;
    Battleground* m_Board = nullptr;
    Card* m_Owner = nullptr;
    const Vimble::RefCountedPtr<CardFilter> m_AnyCard{QUILL_NEW(CardFilter)};
    TargetInfoList m_Steps;
};

// [Positions]

TEST_F(TargetInfoValidationTest, ColumnAndLineStepsTakeTheNeutralCellsThatNameThem)
{
    struct Case
    {
        const char* xml;
        Cells expected;
    } const cases[] = {
        {R"(<Target Zone="BattlegroundColumn"/>)", {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {R"(<Target Zone="BattlegroundLine"/>)", {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        {R"(<Target Zone="BattlegroundColumn" Side="Friendly"/>)", {}}, // the neutral cells belong to player 3
        {R"(<Target Zone="BattlegroundColumn" Side="Enemy"/>)", {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {R"(<Target Zone="BattlegroundPosition" Side="Friendly"/>)",
         {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {R"(<Target Zone="BattlegroundPosition" Side="Enemy"><BattlegroundFilter Line="Back"/></Target>)",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {R"(<Target Zone="BattlegroundPosition" Side="Friendly" BattlegroundPositionState="WithUnit"/>)", {{3, 2}}},
        {R"(<Target Zone="Battleground"/>)", {}},
        {R"(<Target Zone="Hand"/>)", {}},
    };
    Place(Player_1, 3, 2);
    for (const Case& c : cases)
        EXPECT_EQ(ValidCells(Read(c.xml)), c.expected) << c.xml;
    EXPECT_FALSE(
        Read(R"(<Target Zone="BattlegroundPosition"/>)").IsValidInput(static_cast<BattlegroundPosition*>(nullptr)));
}

TEST_F(TargetInfoValidationTest, ClosedCellsChosenCellsAndAdjacency)
{
    At(2, 1)->SetState(BattlegroundPosition::PosState_Locked);
    TargetInfo& step = Read(R"(<Target Zone="BattlegroundPosition" Side="Friendly" Amount="3" Adjacent="True"/>)");
    Vector<BattlegroundPosition*> chosen;
    chosen.PushBack(At(3, 1));
    step.AddInputList(chosen);
    EXPECT_EQ(ValidCells(step), (Cells{{3, 0}, {3, 2}})); // (2, 1) is closed, (3, 1) chosen
    At(2, 1)->SetState(BattlegroundPosition::PosState_Open);
}

// [Side, shape and filters]

TEST_F(TargetInfoValidationTest, SidesCompareTheTargetsPlayerWithTheActingOne)
{
    CardUnit* const unitToAffect = Make<CardUnit>(Player_2);
    struct Case
    {
        const char* side;
        EPlayers target;
        bool expected;
    } const cases[] = {
        {"Any", Player_2, true},       {"Any", Player_Both, true},       {"Friendly", Player_1, true},
        {"Friendly", Player_2, false}, {"Friendly", Player_Both, false}, {"Enemy", Player_2, true},
        {"Enemy", Player_Both, true},  {"Enemy", Player_1, false},       {"Context", Player_2, true},
        {"Context", Player_1, false},
    };
    for (const Case& c : cases)
    {
        TargetInfo& step = Read(std::string(R"(<Target Zone="Battleground" Side=")") + c.side + R"("/>)");
        m_Steps.SetCardToAffect(unitToAffect);
        EXPECT_EQ(step.IsTargetValidForSide(c.target, Player_1), c.expected) << c.side << " " << c.target;
    }
    m_Steps.SetCardToAffect(nullptr);
    EXPECT_TRUE(Read(R"(<Target Side="Context"/>)").IsTargetValidForSide(Player_1, Player_2));

    EXPECT_TRUE(Read(R"(<Target Side="Enemy"/>)").IsTargetValidForSide(Player_1, Player_Invalid));
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"ePlayer != Player_Invalid"});
}

TEST_F(TargetInfoValidationTest, ShapesWidenAroundTheOwnerCard)
{
    CardUnit* const owner = Place(Player_1, 2, 1);
    CardUnit* const left = Place(Player_1, 2, 0);
    CardUnit* const front = Place(Player_2, 1, 1);
    CardUnit* const far = Place(Player_2, 0, 3);
    CardBuilding* const building = Place<CardBuilding>(Player_1, 3, 3);
    CardUnit* const occupant = Place(Player_1, 3, 3);
    struct Case
    {
        Targets::Shape shape;
        S32 amount;
        std::vector<const Card*> accepted;
    } const cases[] = {
        {Targets::Shape_None, 1, {owner, left, front, far, occupant}},
        {Targets::Shape_Self, 1, {owner}},
        {Targets::Shape_SelfAndAdjacent, 1, {owner, left, front}},
        {Targets::Shape_AdjacentOnly, 1, {left, front}},
    };
    for (const Case& c : cases)
    {
        TargetInfo step(owner);
        step.SetTargetShape(c.shape);
        step.SetNumberOfTarget(c.amount);
        for (const Card* card :
             {static_cast<const Card*>(owner), static_cast<const Card*>(left), static_cast<const Card*>(front),
              static_cast<const Card*>(far), static_cast<const Card*>(occupant)})
        {
            const bool expected = std::find(c.accepted.begin(), c.accepted.end(), card) != c.accepted.end();
            EXPECT_EQ(step.IsTargetValidForShape(card), expected) << c.shape << " " << card->GetUniqueID();
        }
    }
    // Occupants of the owner building.
    TargetInfo occupants(building);
    occupants.SetTargetShape(Targets::Shape_Self);
    occupants.SetNumberOfTarget(TargetInfo::Target_Occupant);
    EXPECT_TRUE(occupants.IsTargetValidForShape(occupant));
    EXPECT_FALSE(occupants.IsTargetValidForShape(owner));
    occupants.SetTargetShape(Targets::Shape_OccupantAndAdjacent);
    EXPECT_TRUE(occupants.IsTargetValidForShape(occupant));
    EXPECT_FALSE(occupants.IsTargetValidForShape(owner));

    // An owner out of play lets every card pass.
    TargetInfo outOfPlay(m_Owner);
    outOfPlay.SetTargetShape(Targets::Shape_Self);
    EXPECT_TRUE(outOfPlay.IsTargetValidForShape(far));
}

TEST_F(TargetInfoValidationTest, ShapesAffectAdjacentPlayingCellsOfTheSide)
{
    CardUnit* const owner = Place(Player_1, 2, 1);
    TargetInfo step(owner);
    step.SetTargetShape(Targets::Shape_SelfAndAdjacent);
    step.SetTargetSide(Targets::Side_Any);
    Cells affected;
    for (S32 line = 0; line < 5; ++line)
        for (S32 column = 0; column < 5; ++column)
            if (step.IsShapeAffectingPosition(At(1, 3), At(line, column)))
                affected.emplace_back(line, column);
    EXPECT_EQ(affected, (Cells{{0, 3}, {1, 2}, {2, 1}, {2, 3}})); // (1, 4) is neutral; (2, 1) is the owner's
    step.SetTargetShape(Targets::Shape_AdjacentOnly);
    step.SetTargetSide(Targets::Side_Enemy);
    EXPECT_TRUE(step.IsShapeAffectingPosition(At(1, 3), At(0, 3)));
    EXPECT_FALSE(step.IsShapeAffectingPosition(At(1, 3), At(2, 3))); // friendly
    EXPECT_FALSE(step.IsShapeAffectingPosition(At(1, 3), At(2, 1)));
    step.SetTargetShape(Targets::Shape_Self);
    EXPECT_FALSE(step.IsShapeAffectingPosition(At(1, 3), At(0, 3)));
}

TEST_F(TargetInfoValidationTest, LineFiltersReadTheLogicalLine)
{
    struct Case
    {
        BattlegroundLine filter;
        Cell cell;
        bool expected;
    } const cases[] = {
        {BattlegroundLine_Front, {2, 0}, true}, {BattlegroundLine_Front, {3, 0}, false},
        {BattlegroundLine_Back, {3, 0}, true},  {BattlegroundLine_Front, {1, 0}, true},
        {BattlegroundLine_Back, {0, 0}, true},  {BattlegroundLine_Back, {1, 0}, false},
        {BattlegroundLine_Both, {0, 0}, true},  {static_cast<BattlegroundLine>(0), {2, 0}, false},
    };
    for (const Case& c : cases)
    {
        TargetInfo step(m_Owner);
        step.SetLineFilter(c.filter);
        EXPECT_EQ(step.ValidateBattlegroundLineFilter(At(c.cell.first, c.cell.second)), c.expected)
            << c.filter << " " << c.cell.first;
    }
    TargetInfo step(m_Owner);
    step.SetLineFilter(BattlegroundLine_Back);
    EXPECT_TRUE(step.ValidateBattlegroundLineFilter(nullptr)); // a card off the board
}

TEST_F(TargetInfoValidationTest, TheCardFilterOfAStep)
{
    CardUnit* const unit = Place(Player_2, 1, 0);
    CardUnit* const uniqueUnit = Place(Player_2, 1, 1);
    uniqueUnit->SetUnique(true);
    CardUnit* const friendUnit = Place(Player_1, 2, 0);
    struct Case
    {
        const char* xml;
        const Card* card;
        bool expected;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="1" CardType="Unit"/>)", unit, true},
        {R"(<Target Zone="Battleground" Amount="1" CardType="Spell"/>)", unit, false},
        {R"(<Target Zone="Battleground" Amount="1" ExcludeUnique="True"/>)", uniqueUnit, false},
        {R"(<Target Zone="Battleground" Amount="1" IncludeUnique="True"/>)", unit, false},
        {R"(<Target Zone="Battleground" Amount="1" Side="Enemy"/>)", friendUnit, false},
        {R"(<Target Zone="Battleground" Amount="1" Side="Friendly"/>)", friendUnit, true},
        {R"(<Target Zone="Battleground" Amount="1"><CardFilter Side="Enemy"/></Target>)", unit, true},
        {R"(<Target Zone="Battleground" Amount="1"><CardFilter Side="Friendly"/></Target>)", unit, false},
        {R"(<Target Zone="Battleground" Amount="1"><CardFilter IncludeUnitType="Flyer"/></Target>)", unit, false},
    };
    for (const Case& c : cases)
    {
        const TargetInfo& step = Read(c.xml);
        EXPECT_EQ(step.ValidateCardFilter(c.card, Player_1), c.expected) << c.xml;
        EXPECT_EQ(step.IsValidInput(c.card, Player_1), c.expected) << c.xml;
    }
    TargetInfo& exceptTrigger = Read(R"(<Target Zone="Battleground" Amount="1" ExceptFromTrigger="True"/>)");
    m_Steps.SetTriggerTarget(unit);
    EXPECT_FALSE(exceptTrigger.IsValidInput(unit, Player_1));
    EXPECT_TRUE(exceptTrigger.IsValidInput(uniqueUnit, Player_1));
    m_Steps.SetTriggerTarget(nullptr);
}

TEST_F(TargetInfoValidationTest, TheSameIdAsThePreviousChoice)
{
    CardUnit* const first = Place(Player_2, 1, 0);
    CardUnit* const twin = Place(Player_2, 1, 1);
    twin->SetTemplateId(first->GetGameplayID());
    CardUnit* const other = Place(Player_2, 1, 2);
    TargetInfo& previous = Read(R"(<Target Zone="Battleground" Amount="1"/>)");
    TargetInfo& step = Read(R"(<Target Zone="Battleground" Amount="1"><CardFilter SameGPID="True"/></Target>)");
    CardVector chosen;
    chosen.AddCard(first);
    previous.AddInputList(&chosen);
    EXPECT_TRUE(step.IsValidInput(twin, Player_1));
    EXPECT_FALSE(step.IsValidInput(other, Player_1));
}

// [Cards]

TEST_F(TargetInfoValidationTest, DecoysDrawSingleTargetsButNotAttacks)
{
    std::vector<CardUnit*> decoys = {Place(Player_2, 1, 0), Place(Player_2, 0, 1)};
    std::vector<CardUnit*> others = {Place(Player_2, 1, 1), Place(Player_2, 1, 2), Place(Player_2, 0, 3)};
    for (CardUnit* decoy : decoys)
        GivePlayEffect(decoy, CardModifier_PlayEffect::Decoy);

    TargetInfo& single = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    for (CardUnit* decoy : decoys)
        EXPECT_TRUE(single.IsValidInput(decoy, Player_1));
    for (CardUnit* other : others)
        EXPECT_FALSE(single.IsValidInput(other, Player_1));
    EXPECT_TRUE(single.HasDecoyAsValidInput(m_Owner, Player_1));

    TargetInfo& attack = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    attack.GetEffects().Attack = true;
    for (CardUnit* card : decoys)
        EXPECT_TRUE(attack.IsValidInput(card, Player_1));
    for (CardUnit* card : others)
        EXPECT_TRUE(attack.IsValidInput(card, Player_1));

    TargetInfo& two = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="2"/>)");
    EXPECT_TRUE(two.IsValidInput(others[0], Player_1));
}

TEST_F(TargetInfoValidationTest, CardsRefusedByTheStep)
{
    CardUnit* const parent = Place(Player_1, 2, 2);
    CardUnit* const enemy = Place(Player_2, 1, 2);
    CardUnit* const shielded = Place(Player_2, 1, 3);
    GivePlayEffect(shielded, CardModifier_PlayEffect::CannotTarget);
    CardUnit* const warded = Place(Player_2, 0, 3);
    GivePlayEffect(warded, CardModifier_PlayEffect::Ward);
    parent->Attach(m_Owner);

    struct Case
    {
        const char* xml;
        const Card* card;
        bool expected;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="1"/>)", enemy, true},
        {R"(<Target Zone="Battleground" Amount="1" CantTargetParent="True"/>)", parent, false},
        {R"(<Target Zone="Battleground" Amount="1"/>)", shielded, false},
        {R"(<Target Zone="Battleground" Amount="1" Random="True"/>)", shielded, true},
        {R"(<Target Zone="Battleground" Amount="all"/>)", shielded, true},
        {R"(<Target Zone="Battleground" Amount="1"/>)", warded, false},
        {R"(<Target Zone="Battleground" Amount="1" IgnoreWard="True"/>)", warded, true},
        {R"(<Target Zone="Battleground" Amount="1"><Condition Operator="EqualTo" ValueA="1" ValueB="2"/></Target>)",
         enemy, false},
        {R"(<Target Zone="Hand" Amount="1"/>)", enemy, false},
        {R"(<Target Zone="Hero" Amount="1"/>)", enemy, false},
        {R"(<Target Zone="BattlegroundPosition" Amount="1"/>)", enemy, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml).IsValidInput(c.card, Player_1), c.expected) << c.xml;

    TargetInfo& noDuplicate = Read(R"(<Target Zone="Battleground" Amount="2"/>)");
    CardVector chosen;
    chosen.AddCard(enemy);
    noDuplicate.AddInputList(&chosen);
    EXPECT_FALSE(noDuplicate.IsValidInput(enemy, Player_1));
    TargetInfo& duplicate = Read(R"(<Target Zone="Battleground" Amount="2" AllowDuplicate="True"/>)");
    duplicate.AddInputList(&chosen);
    EXPECT_TRUE(duplicate.IsValidInput(enemy, Player_1));
    parent->Detach(m_Owner);
}

TEST_F(TargetInfoValidationTest, TheStepBeforeAndThePreviousCard)
{
    CardUnit* const enemy = Place(Player_2, 1, 2);
    TargetInfo& first = Read(R"(<Target Zone="Battleground" Amount="1"/>)");
    EXPECT_EQ(first.GetPreviousCard(), nullptr);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"foundAtLeastOneValidInfo / GameplayAssert: Invalid previous target info.\n"});
    m_Asserts.Clear();

    TargetInfo& second = Read(R"(<Target Zone="Battleground" Amount="1" CantTargetPrevious="True"/>)");
    EXPECT_EQ(second.GetPreviousCard(), nullptr); // a qualifying step without a choice: no report
    EXPECT_EQ(m_Asserts.Count(), 0u);
    CardVector chosen;
    chosen.AddCard(enemy);
    first.AddInputList(&chosen);
    EXPECT_EQ(second.GetPreviousCard(), enemy);
    EXPECT_EQ(second.GetPreviousCardID(), enemy->GetGameplayID());
    EXPECT_EQ(second.GetPreviousCardType(), Cards::Type_Creature);
    EXPECT_FALSE(second.IsValidInput(enemy, Player_1));

    // The walk goes out of a sub-target list to its owner and the steps before it.
    TargetInfo& owner = Read(R"(<Target Zone="None"><Subgroup><Target Zone="Battleground" Amount="1"/></Subgroup>
                                </Target>)");
    const TargetInfo* const sub = owner.GetSubTargets()->GetIndex(0);
    EXPECT_EQ(sub->GetPreviousCard(), enemy);

    m_Controller->SetSimulatedPreviousCard(m_Owner);
    EXPECT_EQ(sub->GetPreviousCard(), m_Owner);
    m_Controller->SetSimulatedPreviousCard(nullptr);
}

TEST_F(TargetInfoValidationTest, AHiddenCardOfTheOpponentPassesOnItsTypeAlone)
{
    m_Duel.Handler().SetDrawCardEnabled(false); // a client that sees only what the server reveals
    m_Controller->SetOwnPlayerAndAuthority(Player_1, Player_1);
    m_Controller->SetActivePlayer(Player_2, true);
    CardSpell* const hidden = Make<CardSpell>(Player_2);
    hidden->SetRevealState(false);
    struct Case
    {
        const char* xml;
        bool expected;
    } const cases[] = {
        {R"(<Target Zone="Hand" Side="Enemy" Amount="1" CardType="Spell"/>)", true},
        {R"(<Target Zone="Hand" Side="Enemy" Amount="1" CardType="Unit"/>)", false},
        {R"(<Target Zone="Hand" Side="Enemy" Amount="1"><CardFilter IncludeCardType="Fortune"/></Target>)", false},
    };
    for (const Case& c : cases)
    {
        m_Steps.Clear();
        EXPECT_EQ(Read(c.xml).IsValidInput(hidden, Player_2), c.expected) << c.xml;
    }
    m_Duel.Handler().SetDrawCardEnabled(true);
}

TEST_F(TargetInfoValidationTest, ZonesOfThePlayers)
{
    Player& own = m_Duel.GetPlayer(Player_1);
    Player& other = m_Duel.GetPlayer(Player_2);
    CardSpell* const ownSpell = Make<CardSpell>(Player_1);
    own.GetHand().AddCard(ownSpell, false);
    CardSpell* const enemySpell = Make<CardSpell>(Player_2);
    other.GetHand().AddCard(enemySpell, false);
    CardSpell* const buried = Make<CardSpell>(Player_1);
    own.GetGraveyard().AddCard(buried, false);
    CardHero* const ownHero = Make<CardHero>(Player_1);
    m_Board->SetHero(Player_1, ownHero);
    CardHero* const enemyHero = Make<CardHero>(Player_2);
    m_Board->SetHero(Player_2, enemyHero);
    struct Case
    {
        const char* xml;
        const Card* card;
        bool expected;
    } const cases[] = {
        {R"(<Target Zone="Hand" Side="Friendly" Amount="1"/>)", ownSpell, true},
        {R"(<Target Zone="Hand" Side="Friendly" Amount="1"/>)", enemySpell, false},
        {R"(<Target Zone="Hand" Side="Enemy" Amount="1"/>)", enemySpell, true},
        {R"(<Target Zone="Hand" Side="Enemy" Amount="1"/>)", ownSpell, false},
        {R"(<Target Zone="Hand" Amount="1"/>)", enemySpell, true}, // no zone designated: the location decides
        {R"(<Target Zone="Graveyard" Side="Friendly" Amount="1"/>)", buried, true},
        {R"(<Target Zone="Graveyard" Side="Friendly" Amount="1"/>)", ownSpell, false},
        {R"(<Target Zone="Hero" Amount="1"/>)", enemyHero, true},
        {R"(<Target Zone="Hero" Side="Friendly" Amount="1"/>)", ownHero, true},
        {R"(<Target Zone="Hero" Amount="1"/>)", ownSpell, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml).IsValidInput(c.card, Player_1), c.expected) << c.xml;

    // A card of the hand being played is not its own input.
    ownSpell->SetInTransaction(true);
    EXPECT_FALSE(Read(R"(<Target Zone="Hand" Side="Friendly" Amount="1"/>)").IsValidInput(ownSpell, Player_1));
    ownSpell->SetInTransaction(false);
    // Counting a graveyard.
    TargetInfo& graveyard = Read(R"(<Target Zone="Graveyard" Side="Friendly" Amount="2" MinAmount="1"/>)");
    EXPECT_TRUE(graveyard.HasPotentialValidInput(Player_1, false));
    EXPECT_FALSE(graveyard.HasPotentialValidInput(Player_2, false)); // Player_2's graveyard is empty
}

TEST_F(TargetInfoValidationTest, AnAttackStepTakesWhatTheAttackerMayStrike)
{
    CardUnit* const attacker = Place(Player_1, 2, 1);
    attacker->SetDeployedThisTurn(false);
    CardUnit* const front = Place(Player_2, 1, 1);
    CardUnit* const back = Place(Player_2, 0, 1);
    CardUnit* const aside = Place(Player_2, 1, 3);
    CardHero* const hero = Make<CardHero>(Player_2);
    m_Board->SetHero(Player_2, hero);
    TargetInfo& step = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    step.SetAttackTarget(true);
    PlayerTransaction transaction(m_Duel.GetPlayer(Player_1), PlayerTransaction::Transaction_Attack, attacker, nullptr,
                                  false);
    step.SetPlayerTransaction(&transaction);
    EXPECT_TRUE(step.IsValidInput(front, Player_1));
    EXPECT_FALSE(step.IsValidInput(back, Player_1));  // behind the front unit
    EXPECT_FALSE(step.IsValidInput(aside, Player_1)); // another column
    EXPECT_FALSE(step.IsValidInput(hero, Player_1));  // blocked
    m_Board->RemoveCard(front);
    EXPECT_TRUE(step.IsValidInput(back, Player_1));
    m_Board->RemoveCard(back);
    EXPECT_TRUE(step.IsValidInput(hero, Player_1)); // the hero stands in play, outside the board's cells
    attacker->SetAttackedThisTurn(true, false);
    EXPECT_FALSE(attacker->CanAttack());
    EXPECT_FALSE(step.CanExecuteOnCard(hero, Player_1));
    EXPECT_FALSE(step.IsValidInput(hero, Player_1)); // an attacker that may no longer attack
    step.SetPlayerTransaction(nullptr);
}

TEST_F(TargetInfoValidationTest, ADeployStepTakesTheCellsTheUnitMayGoTo)
{
    CardUnit* const unit = Make<CardUnit>(Player_1);
    unit->SetUnitType(Unit::Type_Melee);
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(unit, false);
    Read(R"(<Target Zone="Hand" Side="Friendly" Amount="1"><Effect Type="Deploy" Side="Friendly"/></Target>)");
    TargetInfo& card = *m_Steps.GetIndex(0);
    TargetInfo& cells = *m_Steps.GetIndex(1);
    // With no card chosen yet, every free friendly cell passes.
    EXPECT_EQ(ValidCells(cells).size(), 8u);
    CardUnit* const occupant = Place(Player_1, 2, 2);
    EXPECT_FALSE(cells.IsValidInput(At(2, 2)));

    CardVector chosen;
    chosen.AddCard(unit);
    card.AddInputList(&chosen);
    m_Steps.SetCardToAffect(unit);
    // A Replaceable unit of lower Might makes its cell a valid one; an
    // anchored one never.
    unit->GetRefLevels()[Resource_Might] = 2;
    occupant->GetEffectiveModifiers().AddAbilityModifier(Ability_Replaceable, Cards::Duration_Static, nullptr, false,
                                                         Ability_Invalid, false, false);
    EXPECT_TRUE(cells.IsValidInput(At(2, 2)));
    occupant->GetRefLevels()[Resource_Might] = 2;
    EXPECT_FALSE(cells.IsValidInput(At(2, 2)));
    occupant->GetRefLevels()[Resource_Might] = 0;
    occupant->GetEffectiveModifiers().AddAbilityModifier(Ability_Anchored, Cards::Duration_Static, nullptr, false,
                                                         Ability_Invalid, false, false);
    EXPECT_FALSE(cells.IsValidInput(At(2, 2)));
    EXPECT_TRUE(cells.IsValidInput(At(2, 1)));
    m_Steps.SetCardToAffect(nullptr);
}

TEST_F(TargetInfoValidationTest, TheLookAheadAsksWhetherTheNextStepCanStillBeAnswered)
{
    // Discard a card of the hand, then destroy a unit on the board with the
    // same gameplay id: only a card with a twin on the board can be chosen.
    CardUnit* const twin = Make<CardUnit>(Player_1);
    CardUnit* const single = Make<CardUnit>(Player_1);
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(twin, false);
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(single, false);
    CardUnit* const onBoard = Place(Player_2, 1, 1);
    onBoard->SetTemplateId(twin->GetGameplayID());
    TargetInfo& discard = Read(R"(<Target Zone="Hand" Side="Friendly" Amount="1"/>)");
    Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><CardFilter SameGPID="True"/></Target>)");
    EXPECT_TRUE(discard.IsValidInput(twin, Player_1));
    EXPECT_FALSE(discard.IsValidInput(single, Player_1));
    EXPECT_EQ(m_Controller->GetSimulatedPreviousCard(), nullptr); // cleared after the look-ahead
    EXPECT_TRUE(discard.HasPotentialValidInput(Player_1, false));

    // A step that skips the next one's validation lets every card through.
    m_Steps.Clear();
    TargetInfo& skipping = Read(R"(<Target Zone="Hand" Side="Friendly" Amount="1" SkipNextTargetValidation="True"/>)");
    Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><CardFilter SameGPID="True"/></Target>)");
    EXPECT_TRUE(skipping.IsValidInput(single, Player_1));
}

// [Options and potential inputs]

TEST_F(TargetInfoValidationTest, AnOptionTheChoiceLacksIsInvalidEvenWhenConfirming)
{
    TargetInfo& step = Read(R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup>
                                 <Target Zone="None"><Option Value="0"/></Target></Subgroup></Target>)");
    step.PostLoad();
    EXPECT_EQ(step.IsValidOption(0), OptionValid_Valid);
    EXPECT_EQ(step.IsValidOption(1), OptionValid_Invalid);
    EXPECT_EQ(step.IsValidOption(-1), OptionValid_Invalid);
    EXPECT_FALSE(step.IsValidInput(static_cast<S32>(1)));
    // The play of a card whose own steps choose nothing waits for its
    // confirmation, which the option answers.
    Player& player = m_Duel.GetPlayer(Player_1);
    PlayerTransaction* const transaction = player.CreateTransaction(m_Owner, nullptr, false);
    player.AddTransaction(transaction);
    ASSERT_TRUE(transaction->MustConfirm());
    step.SetPlayerTransaction(transaction);
    EXPECT_EQ(step.IsValidOption(1), OptionValid_Invalid);
    EXPECT_TRUE(step.IsValidInput(static_cast<S32>(1)));
    step.SetPlayerTransaction(nullptr);

    TargetInfo& look = Read(R"(<Target Zone="None"><Effect Type="Look"/></Target>)");
    EXPECT_EQ(look.IsValidOption(7), OptionValid_Valid);
}

TEST_F(TargetInfoValidationTest, LargeOrZeroAmountsAlwaysHaveAnInput)
{
    for (const char* amount : {"0", "300", "all"})
    {
        TargetInfo& step =
            Read(std::string(R"(<Target Zone="Battleground" Side="Enemy" Amount=")") + amount + R"("/>)");
        EXPECT_TRUE(step.HasPotentialValidInput(Player_1, false)) << amount;
    }
    TargetInfo& one = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    EXPECT_FALSE(one.HasPotentialValidInput(Player_1, false));
    Place(Player_2, 1, 1);
    EXPECT_TRUE(one.HasPotentialValidInput(Player_1, false));

    TargetInfo& two = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="2" MinAmount="1"/>)");
    EXPECT_TRUE(two.HasPotentialValidInput(Player_1, false));
    TargetInfo& twoStrict = Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="2"/>)");
    EXPECT_FALSE(twoStrict.HasPotentialValidInput(Player_1, false));
    EXPECT_TRUE(twoStrict.HasPotentialValidInput(Player_1, true));

    TargetInfo& cells = Read(R"(<Target Zone="BattlegroundColumn" Amount="4"/>)");
    EXPECT_TRUE(cells.HasPotentialValidInput(Player_1, false));
    TargetInfo& tooMany = Read(R"(<Target Zone="BattlegroundColumn" Amount="5"/>)");
    EXPECT_FALSE(tooMany.HasPotentialValidInput(Player_1, false));
}

TEST_F(TargetInfoValidationTest, AListIsAnsweredByItsFirstStepForEveryOption)
{
    Place(Player_2, 1, 1);
    TargetInfoList& list = m_Steps;
    EXPECT_TRUE(list.HasPotentialValidInput(Player_1)); // empty
    Read(R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Option Value="0"/></Target>)");
    EXPECT_FALSE(list.HasPotentialValidInput(Player_1));
    Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Option Value="1"/></Target>)");
    EXPECT_TRUE(list.HasPotentialValidInput(Player_1));

    TargetInfoList everyOption;
    everyOption.TakeAll(m_Steps); // keep the fixture's list for the cards it holds
    Read(R"(<Target Zone="Battleground" Side="Friendly" Amount="1"/>)");
    Read(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    EXPECT_FALSE(m_Steps.HasPotentialValidInput(Player_1)); // the first step for every option decides
}
} // namespace
