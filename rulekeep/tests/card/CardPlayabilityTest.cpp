#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "vimble/pattern/RefCountedPtr.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParsedXml;
using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class CardPlayabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        m_Hero = m_Duel.Make<CardHero>("Hero", Player_1);
        m_Duel.Board().SetHero(Player_1, m_Hero);
        m_Hero->SetLevel(Resource_Might, 2, false);
        m_Duel.GetPlayer(Player_1).SetResources(3);
        m_Duel.GetPlayer(Player_1).SetPhase(5);
    }

    template <class Kind> Kind* InHand(const char* name, S32 cost)
    {
        Kind* const card = m_Duel.Make<Kind>(name, Player_1);
        card->SetCost(cost);
        m_Duel.GetPlayer(Player_1).GetHand().AddCard(card, false);
        return card;
    }

    // The card's steps read from Target elements.
    static void AddSteps(Card* card, const std::string& targets)
    {
        ParsedXml xml("<Card>" + targets + "</Card>");
        ParseCardEffects(xml.Root(), card, card->GetTargetInfoList(), card->GetTriggerListRef());
    }

    static bool Playable(const Card* card) { return card->IsPlayable(Player_1, false, true, false, 0); }

    BattlegroundPosition* At(S32 line, S32 column)
    {
        return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column);
    }

    DuelScope m_Duel;
    CardHero* m_Hero = nullptr;
};

TEST_F(CardPlayabilityTest, EachTypeOfCard)
{
    CardUnit* const enemy = m_Duel.Make<CardUnit>("Enemy", Player_2);
    enemy->SetUnitType(Unit::Type_Melee);
    m_Duel.Board().DeployToBattlegroundPosition(enemy, At(1, 0));
    enemy->SetController(Player_2);

    CardUnit* const unit = InHand<CardUnit>("Unit", 2);
    unit->SetUnitType(Unit::Type_Melee);
    CardUnit* const costly = InHand<CardUnit>("Costly", 4);
    costly->SetUnitType(Unit::Type_Melee);
    CardSpell* const bolt = InHand<CardSpell>("Bolt", 1);
    AddSteps(bolt, R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
    CardSpell* const heal = InHand<CardSpell>("Heal", 1);
    AddSteps(heal, R"(<Target Zone="Battleground" Side="Friendly" Amount="1" CardType="Unit"/>)");
    CardFortune* const fortune = InHand<CardFortune>("Fortune", 0);
    CardBuilding* const building = InHand<CardBuilding>("Tower", 1);
    CardEvent* const event = InHand<CardEvent>("Event", 0);

    struct Case
    {
        const Card* card;
        bool expected;
    } const cases[] = {
        {unit, true},    {costly, false},  {bolt, true},   {heal, false}, // no unit of its own to heal
        {fortune, true}, {building, true}, {event, false},                // events play from the board
        {m_Hero, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Playable(c.card), c.expected) << c.card->GetName().CZar();

    // A unit in play that can still attack is playable whatever it costs.
    CardUnit* const attacker = m_Duel.Make<CardUnit>("Attacker", Player_1);
    attacker->SetUnitType(Unit::Type_Melee);
    attacker->SetCost(9);
    attacker->GetDamageableComponent()->SetBaseMaxHP(2);
    m_Duel.Board().DeployToBattlegroundPosition(attacker, At(2, 0));
    attacker->SetDeployedThisTurn(false);
    EXPECT_TRUE(attacker->CanAttack());
    EXPECT_TRUE(Playable(attacker));
    // A building with nowhere to go is not.
    for (S32 line = 2; line <= 3; ++line)
        for (S32 column = 0; column < 4; ++column)
            if (!At(line, column)->GetCard(Cards::Type_Building))
                m_Duel.Board().DeployToBattlegroundPosition(m_Duel.Make<CardBuilding>("Wall", Player_1),
                                                            At(line, column));
    EXPECT_FALSE(Playable(building));
}

TEST_F(CardPlayabilityTest, CostLevelsAndConditions)
{
    CardSpell* const spell = InHand<CardSpell>("Spell", 5);
    spell->GetRefLevels()[Resource_Might] = 3;
    struct Case
    {
        bool ignoreCost;
        bool checkLevels;
        S32 extraCost;
        bool expected;
    } const cases[] = {
        {false, false, 0, false}, // too costly
        {true, true, 0, false},   // the hero's Might is 2
        {true, false, 0, true},
        {true, false, 99, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spell->IsPlayable(Player_1, c.ignoreCost, c.checkLevels, false, c.extraCost), c.expected)
            << c.ignoreCost << c.checkLevels << c.extraCost;

    m_Hero->SetLevel(Resource_Might, 3, false);
    m_Duel.GetPlayer(Player_1).SetResources(5);
    EXPECT_TRUE(Playable(spell));
    EXPECT_FALSE(spell->IsPlayable(Player_1, false, true, false, 1));

    ParsedXml failing(R"(<PlayabilityCondition Operator="EqualTo" ValueA="1" ValueB="2"/>)");
    CardCondition* const condition = QUILL_NEW(CardCondition, spell);
    condition->InitFromXML(failing.Root());
    spell->AddPlayabilityCondition(condition);
    EXPECT_FALSE(Playable(spell));
    EXPECT_FALSE(spell->IsPlayable(Player_1, true, false, true, 0)); // no switch skips the conditions
}

TEST_F(CardPlayabilityTest, GlobalEffectsOfTheHero)
{
    CardSpell* const spell = InHand<CardSpell>("Spell", 0);
    spell->GetRefLevels()[Resource_Might] = 4;
    const Vimble::RefCountedPtr<CardFilter> spells(QUILL_NEW(CardFilter));
    spells->SetCardType(Cards::Type_Spell);
    EXPECT_FALSE(Playable(spell));
    EXPECT_FALSE(spell->IsMeetRequirements(Player_1));
    m_Hero->GetEffectiveModifiers().AddGlobalEffectModifier(CardModifier_GlobalEffect::IgnoreRequirement,
                                                            Cards::Duration_Static, nullptr, spells.Get(),
                                                            Ability_Invalid, 0, IntOperator(0), false, false);
    EXPECT_TRUE(spell->IsMeetRequirements(Player_1));
    EXPECT_TRUE(Playable(spell));
    m_Hero->GetEffectiveModifiers().AddGlobalEffectModifier(CardModifier_GlobalEffect::CantPlay, Cards::Duration_Static,
                                                            nullptr, spells.Get(), Ability_Invalid, 0, IntOperator(0),
                                                            false, false);
    EXPECT_FALSE(Playable(spell));
    EXPECT_TRUE(spell->IsMeetRequirements(Player_2)); // no hero
}

TEST_F(CardPlayabilityTest, TheCachedFlagFollowsTheActivePlayersActionPhase)
{
    CardFortune* const fortune = InHand<CardFortune>("Fortune", 0);
    struct Case
    {
        const char* name;
        S32 phase;
        bool transaction;
        bool revealed;
        bool expected;
    } const cases[] = {
        {"action phase", 5, false, true, true},
        {"supply phase", 3, false, true, false},
        {"open transaction", 5, true, true, false},
        {"not revealed on this side", 5, false, false, false},
    };
    for (const Case& c : cases)
    {
        Player& player = m_Duel.GetPlayer(Player_1);
        player.SetPhase(c.phase);
        if (c.transaction)
            player.AddTransaction(player.CreateTransaction(fortune, &fortune->GetTargetInfoList(), false));
        m_Duel.Handler().SetDrawCardEnabled(c.revealed);
        fortune->SetRevealState(c.revealed);
        m_Duel.Handler().SetDrawCardEnabled(true);
        fortune->CheckPlayability();
        EXPECT_EQ(fortune->GetPlayability(Player_1), c.expected) << c.name;
        EXPECT_FALSE(fortune->GetPlayability(Player_2)) << c.name;
    }
}

TEST_F(CardPlayabilityTest, ACheckOfTheSameCardInsideItsOwnCheckAnswersFalse)
{
    // The spell may play a card of the hand, itself included: only the other
    // card can be played while the spell's own check runs.
    CardSpell* const spell = InHand<CardSpell>("Spell", 0);
    AddSteps(spell, R"(<Target Zone="Hand" Side="Friendly" Amount="1"><Effect Type="Play"/></Target>)");
    EXPECT_FALSE(Playable(spell));
    InHand<CardFortune>("Fortune", 0);
    EXPECT_TRUE(Playable(spell));
}

// [Play targets]

TEST_F(CardPlayabilityTest, TheZoneOfAPlay)
{
    CardSpell* const spell = InHand<CardSpell>("Spell", 0);
    AddSteps(spell, R"(<Target Zone="Graveyard" Amount="1"/>)");
    EXPECT_EQ(spell->GetZone(), Zones::Zone_Unknown);
    EXPECT_EQ(spell->GetZone(true), Zones::Zone_Graveyard);
    spell->SetZone(Zones::Zone_Battleground);
    EXPECT_EQ(spell->GetZone(true), Zones::Zone_Battleground);
}

TEST_F(CardPlayabilityTest, WhatAPlayAttachesAndDeploysTo)
{
    CardUnit* const target = m_Duel.Make<CardUnit>("Target", Player_1);
    CardSpell* const enchantment = InHand<CardSpell>("Enchantment", 0);
    enchantment->SetOngoingDuration(Cards::Duration_Permanent);
    AddSteps(enchantment, R"(<Target Zone="Battleground" Amount="1"/>)");
    TargetInfoList& steps = enchantment->GetTargetInfoList();
    EXPECT_EQ(enchantment->GetWantAttachTo(&steps), nullptr);
    CardVector chosen;
    chosen.AddCard(target);
    steps.GetIndex(0)->AddInputList(&chosen);
    EXPECT_EQ(enchantment->GetWantAttachTo(&steps), target);
    EXPECT_EQ(enchantment->GetWantAttachTo(nullptr), nullptr);
    enchantment->SetOngoingDuration(Cards::Duration_Immediate);
    EXPECT_EQ(enchantment->GetWantAttachTo(&steps), nullptr);

    CardEvent* const event = m_Duel.Make<CardEvent>("Event", Player_1);
    event->SetOngoingDuration(Cards::Duration_Permanent);
    AddSteps(event, R"(<Target Zone="Battleground" Amount="1"/>)");
    event->GetTargetInfoList().GetIndex(0)->AddInputList(&chosen);
    EXPECT_EQ(event->GetWantAttachTo(&event->GetTargetInfoList()), nullptr);

    CardUnit* const unit = InHand<CardUnit>("Unit", 0);
    TargetInfoList& deploy = unit->GetDeployTargetInfoList();
    EXPECT_EQ(unit->GetWantDeployTo(&deploy), nullptr);
    Vector<BattlegroundPosition*> cell;
    cell.PushBack(At(2, 3));
    unit->SetZone(Zones::Zone_BattlegroundPosition); // a unit's zone is where its deploy step looks
    deploy.GetIndex(0)->AddInputList(cell);
    EXPECT_EQ(unit->GetWantDeployTo(&deploy), At(2, 3));
}

// [Transactions]

TEST_F(CardPlayabilityTest, TheTransactionOfAPlay)
{
    CardSpell* const spell = InHand<CardSpell>("Spell", 0);
    AddSteps(spell, R"(<Target Zone="Battleground" Amount="1"/>)");
    EXPECT_EQ(spell->GetTransactionController(), Player_1);
    Player& other = m_Duel.GetPlayer(Player_2);
    PlayerTransaction* const triggered = other.CreateTransaction(spell, &spell->GetTargetInfoList(), true);
    spell->GetTargetInfoList().SetPlayerTransaction(triggered);
    EXPECT_EQ(spell->GetTransactionController(), Player_1);
    PlayerTransaction* const played = other.CreateTransaction(spell, &spell->GetTargetInfoList(), false);
    played->SetController(Player_2); // played for the other player
    spell->GetTargetInfoList().SetPlayerTransaction(played);
    EXPECT_EQ(spell->GetTransactionController(), Player_2);
    spell->GetTargetInfoList().SetPlayerTransaction(nullptr);
    QUILL_DELETE(triggered);
    QUILL_DELETE(played);

    // The current player's open transaction uses a card as an input.
    CardUnit* const first = m_Duel.Make<CardUnit>("First", Player_2);
    CardUnit* const second = m_Duel.Make<CardUnit>("Second", Player_2);
    Player& current = m_Duel.GetPlayer(Player_1);
    current.AddTransaction(current.CreateTransaction(spell, &spell->GetTargetInfoList(), false));
    EXPECT_FALSE(first->IsUsedAsInputInTransaction());
    CardVector chosen;
    chosen.AddCard(first);
    // Inputs go to the transaction's own copy of the steps.
    current.GetCurrentTransaction()->GetTargetInfoList()->GetIndex(0)->AddInputList(&chosen);
    EXPECT_TRUE(first->IsUsedAsInputInTransaction());
    first->SwapTransactionInput(second);
    EXPECT_FALSE(first->IsUsedAsInputInTransaction());
    EXPECT_TRUE(second->IsUsedAsInputInTransaction());
}

TEST_F(CardPlayabilityTest, WhenThePlayMustBeConfirmed)
{
    struct Case
    {
        const char* name;
        const char* targets;
        bool triggered;
        Cards::Location cancelDestination;
        bool expected;
    } const cases[] = {
        {"nothing to choose", R"(<Target Zone="None"/>)", false, Cards::Loc_None, true},
        {"triggered", R"(<Target Zone="None"/>)", true, Cards::Loc_None, false},
        {"triggered with a cancel destination", R"(<Target Zone="None"/>)", true, Cards::Loc_Hand, true},
        {"a choice",
         R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup><Target><Option Value="0"/></Target>
            </Subgroup></Target>)",
         false, Cards::Loc_None, false},
        {"a target to choose", R"(<Target Zone="Battleground" Amount="1"/>)", false, Cards::Loc_None, false},
    };
    for (const Case& c : cases)
    {
        CardSpell* const spell = InHand<CardSpell>("Spell", 0);
        AddSteps(spell, c.targets);
        spell->GetTargetInfoList().PostLoad();
        Player& player = m_Duel.GetPlayer(Player_1);
        EXPECT_FALSE(spell->MustConfirmPlayed()) << c.name; // no transaction
        PlayerTransaction* const transaction =
            player.CreateTransaction(spell, &spell->GetTargetInfoList(), c.triggered);
        transaction->SetCancelDestination(c.cancelDestination);
        player.AddTransaction(transaction);
        EXPECT_EQ(spell->MustConfirmPlayed(), c.expected) << c.name;
    }
    CardUnit* const unit = InHand<CardUnit>("Unit", 0);
    m_Duel.GetPlayer(Player_1).AddTransaction(
        m_Duel.GetPlayer(Player_1).CreateTransaction(unit, &unit->GetTargetInfoList(), false));
    EXPECT_FALSE(unit->MustConfirmPlayed());
}

TEST_F(CardPlayabilityTest, ReplacingAPlayabilityCondition)
{
    CardSpell* const spell = InHand<CardSpell>("Spell", 0);
    CardCondition* const first = QUILL_NEW(CardCondition, spell);
    spell->AddPlayabilityCondition(first);
    CardCondition* const second = QUILL_NEW(CardCondition, spell);
    spell->ReplaceCondition(first, second);
    EXPECT_EQ(spell->GetPlayabilityConditions()[0], second);
    QUILL_DELETE(first); // the caller's again

    RecordingAssertHandler asserts;
    CardCondition stranger;
    CardCondition* const third = QUILL_NEW(CardCondition, spell);
    spell->ReplaceCondition(&stranger, third);
    EXPECT_EQ(spell->GetPlayabilityConditions()[0], second);
    EXPECT_EQ(asserts.ConditionsAndMessages(), std::vector<std::string>{" / GameplayError: ReplaceCondition failed\n"});
    QUILL_DELETE(third);
}

TEST_F(CardPlayabilityTest, ResourcesThatACardWouldGain)
{
    CardFortune* const fortune = InHand<CardFortune>("Fortune", 2);
    AddSteps(fortune, R"(<Target Zone="None"><Effect Type="GainResources" Value="5"/></Target>
                         <Target Zone="None"><Effect Type="GainResources" Value="1"/></Target>
                         <Target Zone="None"><Effect Type="Draw" Value="4"/></Target>)");
    EXPECT_FLOAT_EQ(fortune->GetTotalGainResources(), 2.0f); // (5 - 2) + (1 - 2)
}
} // namespace
