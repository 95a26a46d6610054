// A card's values under its modifiers: cost, counters, statuses, the rules
// text with its focused option, the visual statuses and the shown values.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/ChooseCardModeOption.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;
constexpr Cards::Duration Permanent = Cards::Duration_Permanent;

class CardValuesTest : public ::testing::Test
{
protected:
    CardUnit* UnitAt(const char* name, EPlayers player, S32 line, S32 column)
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>(name, player);
        m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column));
        return unit;
    }

    static std::vector<std::pair<S32, S32>> Statuses(const Card& card)
    {
        std::vector<std::pair<S32, S32>> statuses;
        for (const Cards::VSEStruct& status : card.GetVisualStatus())
            statuses.emplace_back(status.m_iCode, status.m_iValue);
        return statuses;
    }

    RulekeepTest::DuelScope m_Duel;
};
} // namespace

TEST_F(CardValuesTest, TheCostNeverGoesBelowZeroAndTakesTheHerosGlobalCostChanges)
{
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    spell->SetCost(2);
    spell->AddCostModifier(-5, Permanent, spell, Ability_Invalid, false, false);
    spell->PrePreTick(); // the effective list starts from the own list
    EXPECT_EQ(spell->GetCost(Player_Invalid), 0);
    EXPECT_EQ(spell->GetUnmodifiedCost(), 2);

    CardSpell* const other = m_Duel.Make<CardSpell>("Other");
    other->SetCost(4);
    CardHero* const hero = m_Duel.Make<CardHero>("Hero");
    m_Duel.Board().SetHero(Player_1, hero);
    hero->GetEffectiveModifiers().AddGlobalEffectModifier(CardModifier_GlobalEffect::ModifyCost, Static, hero, nullptr,
                                                          Ability_Invalid, 0, IntOperator(-1), false, false);
    EXPECT_EQ(other->GetCost(Player_Invalid), 3);
    EXPECT_EQ(other->GetCost(Player_1), 3);
    EXPECT_EQ(other->GetCost(Player_2), 4); // another player's hero (none here)
    other->SetController(Player_Invalid);
    EXPECT_EQ(other->GetCost(Player_1), 4);
}

TEST_F(CardValuesTest, CountersOfACardThatRefusesThemStillMarkIt)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    unit->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::CannotPutCounter, IntOperator(),
                                                        Static, unit, nullptr, Ability_Invalid, false, false);
    unit->CheckForUpdate();
    m_Duel.Handler().ClearJournal();
    unit->AddCounter(CardModifier_Counter::Poison, 2, Ability_Invalid);
    unit->CheckForUpdate();
    EXPECT_EQ(unit->GetCounter(CardModifier_Counter::Poison), 0);
    EXPECT_EQ(m_Duel.Handler().Lines("CardUpdated"), std::vector<std::string>{"CardUpdated Unit"});

    // Counters stay at 0 unless all of them are asked for.
    CardUnit* const other = m_Duel.Make<CardUnit>("Other");
    other->AddCounter(CardModifier_Counter::Poison, 2, Ability_Invalid);
    other->RemoveCounter(CardModifier_Counter::Poison, 5);
    EXPECT_EQ(other->GetModifierList().GetModifiers().Size(), 1u);
    other->RemoveCounter(CardModifier_Counter::Poison, CardModifierList::AllCounters);
    EXPECT_FALSE(other->GetModifierList().HasModifiers());
}

TEST_F(CardValuesTest, TheRulesTextMarksThePartOfTheChosenOption)
{
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    spell->SetDescription("  [0]Deal 2[/0] or  [1]heal 3[/1] [2]   ");
    struct Case
    {
        S32 option;
        const char* text;
    } const cases[] = {
        {0, "[FOCUS]Deal 2[/FOCUS] or heal 3"},
        {1, "Deal 2 or [FOCUS]heal 3[/FOCUS]"},
        {-1, "Deal 2 or heal 3"},
    };
    for (const Case& c : cases)
    {
        spell->SetLastOption(c.option);
        EXPECT_STREQ(spell->GetDescription(), c.text) << c.option;
    }
}

TEST_F(CardValuesTest, EveryStatusOfTheMaskMustHold)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, 2, 1);
    const Cards::Status noAdjacent = Cards::Status_NoAdjacent;
    const Cards::Status noFriendly = Cards::Status_NoFriendlyAdjacent;
    EXPECT_TRUE(unit->HasStatus(noAdjacent | noFriendly));
    UnitAt("Enemy", Player_2, 1, 1);
    EXPECT_FALSE(unit->HasStatus(noAdjacent));
    EXPECT_TRUE(unit->HasStatus(noFriendly));
    EXPECT_TRUE(unit->HasStatus(noAdjacent | noFriendly)); // with both bits only friends count
    UnitAt("Friend", Player_1, 2, 2);
    EXPECT_FALSE(unit->HasStatus(noFriendly));

    EXPECT_FALSE(unit->HasStatus(Cards::Status_AttackedThisTurn));
    unit->SetAttackedThisTurn(true, false);
    EXPECT_TRUE(unit->HasStatus(Cards::Status_AttackedThisTurn));
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    EXPECT_TRUE(spell->HasStatus(Cards::Status_AttackedThisTurn)); // other cards pass

    // In its zone since the current turn, or since the one before.
    m_Duel.Controller().SetActivePlayer(Player_1, false); // turn 1
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(spell, false);
    EXPECT_TRUE(spell->HasStatus(Cards::Status_InHolderThisTurn));
    m_Duel.Controller().SetActivePlayer(Player_2, false); // turn 2
    EXPECT_FALSE(spell->HasStatus(Cards::Status_InHolderThisTurn));
    EXPECT_TRUE(spell->HasStatus(Cards::Status_InHolderSinceYourLastTurn));
}

TEST_F(CardValuesTest, VisualStatusesShowWhatNonStaticModifiersGiveACardInPlay)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    CardModifierList& effective = unit->GetEffectiveModifiers();
    effective.AddAbilityModifier(Ability_Anchored, Static, unit, false, Ability_Invalid, false, false);
    effective.AddAbilityModifier(Ability_Fear, 0, IntOperator(3), Permanent, unit, false, Ability_Invalid, false,
                                 false);
    effective.AddAbilityModifier(Ability_Swift, Permanent, unit, false, Ability_Invalid, false, false);
    effective.AddPlayEffectModifier(CardModifier_PlayEffect::CannotTarget, IntOperator(), Permanent, unit, nullptr,
                                    Ability_Invalid, false, false);
    effective.AddDamageModifier(IntOperator(-2), Damage::Magic, Damage::None, false, Permanent, unit, 0,
                                Ability_Invalid, false, false);
    unit->RefreshVisualStatusEffects();
    EXPECT_TRUE(unit->GetVisualStatus().IsEmpty()); // out of play
    m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(2, 1));
    unit->RefreshVisualStatusEffects();
    EXPECT_EQ(Statuses(*unit), (std::vector<std::pair<S32, S32>>{{9, 0}, {37, 3}, {19, 0}, {35, 2}}));

    // The card's own list holding a lasting damage modifier shows it too.
    unit->GetModifierList().AddDamageModifier(IntOperator(-1), Damage::All, Damage::None, false, Permanent, unit, 0,
                                              Ability_Invalid, false, false);
    unit->RefreshVisualStatusEffects();
    EXPECT_EQ(Statuses(*unit), (std::vector<std::pair<S32, S32>>{{9, 0}, {37, 3}, {5, 0}, {19, 0}, {35, 2}}));
}

TEST_F(CardValuesTest, TheShownValuesFollowTheEffectiveModifiersAndTheZone)
{
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    spell->SetCost(3);
    spell->GetModifierList().AddAbilityModifier(Ability_Heal, 0, IntOperator(2), Static, spell, false, Ability_Invalid,
                                                false, false);
    spell->GetModifierList().AddCostModifier(IntOperator(1), Permanent, spell, Ability_Invalid, false, false);
    spell->UpdateCardStartingData();
    EXPECT_EQ(spell->GetAbilities().Size(), 1u);
    EXPECT_EQ(spell->GetInfo().GetAbilities().Size(), 1u);
    EXPECT_EQ(spell->GetInfo().GetCost(), 3); // the printed cost out of a hand
    EXPECT_TRUE(spell->GetInfo().GetModifiers() == spell->GetEffectiveModifiers());
    spell->PrePreTick();
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(spell, false);
    spell->UpdateCardInfo();
    EXPECT_EQ(spell->GetInfo().GetCost(), 4); // its controller's cost in a hand
}

TEST_F(CardValuesTest, ACardOfferedToAPlayShowsWhatThatPlayCosts)
{
    CardSpell* const offered = m_Duel.Make<CardSpell>("Offered", Player_1, 2);
    offered->SetCost(3);
    m_Duel.AddStep(*offered, R"(<Target Zone="None"><Effect Type="Draw"/></Target>)"); // playable
    Hand& hand = m_Duel.GetPlayer(Player_1).GetHand();
    hand.AddCard(offered, false);
    // One step to a card: a step looks ahead to the next one.
    const auto step = [this](const char* effect, U32 id) -> TargetInfo&
    {
        CardSpell* const tutor = m_Duel.Make<CardSpell>("Tutor", Player_1, id);
        return m_Duel.AddStep(*tutor, std::string(R"(<Target Zone="Hand" Side="Friendly" Amount="1"><Effect Type=")") +
                                          effect + R"("/></Target>)");
    };
    Card* const playFree = step("PlayFree", 3).GetCard();
    Card* const play = step("Play", 4).GetCard();
    Card* const look = step("Look", 5).GetCard();
    offered->GetModifierList().AddCostModifier(IntOperator(1), Permanent, offered, Ability_Invalid, false, false);
    offered->PrePreTick();
    Player& player = m_Duel.GetPlayer(Player_1);
    ChooseCardModeOption option;
    option.m_bActive = true;
    // The play on top of the stack offers the card to its current step (none
    // without steps).
    const auto offer = [&](Card* tutor, bool withSteps)
    {
        player.AddTransaction(player.CreateTransaction(tutor, withSteps ? &tutor->GetTargetInfoList() : nullptr, false));
        hand.SetChooseCardMode(option);
    };
    struct Case
    {
        Card* tutor;
        bool withSteps;
        S32 cost;
    } const cases[] = {{playFree, true, 0}, {play, true, 4}, {look, true, 4}, {playFree, false, 4}};
    for (const Case& c : cases)
    {
        offer(c.tutor, c.withSteps);
        ASSERT_EQ(m_Duel.Controller().GetChooseCardModeHolder(), &hand);
        offered->UpdateCardInfo();
        EXPECT_EQ(offered->GetInfo().GetCost(), c.cost) << c.tutor->GetTargetInfoList().GetIndex(0)->GetEffects().Play;
    }
    // Not on offer: the printed cost out of a hand.
    offer(playFree, true);
    hand.SetChooseCardMode(ChooseCardModeOption());
    m_Duel.GetPlayer(Player_1).GetGraveyard().AddCard(offered, false);
    offered->UpdateCardInfo();
    EXPECT_EQ(offered->GetInfo().GetCost(), 3);
}
