#include "rulekeep/rules/modifiers/CardHolderModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"

#include "support/ModifierTestScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <vector>

using RulekeepTest::ModifierTestScope;

namespace
{
class CardHolderModifierTest : public ::testing::Test
{
protected:
    ModifierTestScope m_Scope;
};

std::vector<Vimble::U32> Ids(const Vector<DB_CARD_ID>& cards)
{
    std::vector<Vimble::U32> ids;
    for (Vimble::U32 index = 0; index < cards.Size(); ++index)
        ids.push_back(cards[index].GetValue());
    return ids;
}
} // namespace

TEST_F(CardHolderModifierTest, TheZoneSideAndCardsAreReadUpToTheFirstUnknownCard)
{
    struct Case
    {
        const char* xml;
        Zones::Zone zone;
        EPlayers player;
        std::vector<Vimble::U32> cards;
    };
    const Case cases[] = {
        {R"(<RuleModifier Type="CardHolder" Zone="Events" Player="Player_2"><Card Name="Eve_Thaw"/><Card Name="3"/></RuleModifier>)",
         Zones::Zone_Events,
         Player_2,
         {2, 3}},
        {R"(<RuleModifier Type="CardHolder" Zone="battleground"><Card Name="Uni_Squire"/><Card/><Card Name="Bui_Tower"/></RuleModifier>)",
         Zones::Zone_Battleground,
         Player_1,
         {1}},
        {R"(<RuleModifier Type="CardHolder" Player="2"><Card Name="Spe_Bolt"/><Card Name="Nowhere"/><Card Name="Spe_Bolt"/></RuleModifier>)",
         Zones::Zone_None,
         Player_1,
         {5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const auto modifier = ModifierTestScope::Make<CardHolderModifier>(c.xml);
        EXPECT_EQ(modifier->GetType(), RuleModifierType_CardHolder);
        EXPECT_EQ(modifier->GetZone(), c.zone);
        EXPECT_EQ(modifier->GetPlayer(), c.player);
        EXPECT_EQ(Ids(modifier->GetCards()), c.cards);
    }
}

TEST_F(CardHolderModifierTest, AnUnknownZoneIsReportedAndMakesNoCard)
{
    VimbleTest::RecordingAssertHandler asserts;
    const auto modifier = ModifierTestScope::Make<CardHolderModifier>(
        R"(<RuleModifier Type="CardHolder" Zone="Attic"><Card Name="Uni_Squire"/></RuleModifier>)");
    EXPECT_EQ(asserts.Count(), 1u);
    modifier->Enable(true);
    modifier->Apply();
    EXPECT_EQ(Quill::Instance()->GetBattleground()->GetAllCards().Size(), 0u);
    EXPECT_FALSE(modifier->IsActive());
}

TEST_F(CardHolderModifierTest, OnTheBoardEachCardIsPutInPlayForTheSideOnce)
{
    const auto modifier = ModifierTestScope::Make<CardHolderModifier>(
        R"(<RuleModifier Type="CardHolder" Zone="Battleground" Player="Player_2"><Card Name="Bui_Tower"/><Card Name="Uni_Squire"/></RuleModifier>)");
    Battleground* const board = Quill::Instance()->GetBattleground();
    modifier->Apply();
    EXPECT_EQ(board->GetAllCards().Size(), 0u); // inactive

    modifier->Enable(true);
    modifier->Apply();
    ASSERT_EQ(board->GetAllCards().Size(), 2u);
    for (Vimble::U32 index = 0; index < 2; ++index)
    {
        const Card* const card = board->GetAllCards()[index];
        EXPECT_EQ(card->GetOwner(), Player_2);
        EXPECT_EQ(card->GetController(), Player_2);
        EXPECT_EQ(board->GetCardPosition(card), nullptr);
    }
    EXPECT_EQ(board->GetAllCards()[0]->GetDatabaseID(), DB_CARD_ID(4));
    EXPECT_FALSE(modifier->IsActive());
    modifier->Apply();
    EXPECT_EQ(board->GetAllCards().Size(), 2u);
}

TEST_F(CardHolderModifierTest, WithoutCardsItStaysActive)
{
    const auto modifier =
        ModifierTestScope::Make<CardHolderModifier>(R"(<RuleModifier Type="CardHolder" Zone="Battleground"/>)");
    modifier->Enable(true);
    modifier->Apply();
    EXPECT_TRUE(modifier->IsActive());
}

TEST_F(CardHolderModifierTest, ListedEventsComeFirstInTheirOrderAndTheDecksEventsFollow)
{
    EventsCardHolder* const events = Quill::Instance()->GetEvents();
    events->GetEventsDeck().AddCard(CardManager::Instance()->CreateCardInstance(DB_CARD_ID(6), true), false);
    const auto modifier = ModifierTestScope::Make<CardHolderModifier>(
        R"(<RuleModifier Type="CardHolder" Zone="Events" Player="Player_2"><Card Name="Eve_Thaw"/><Card Name="Eve_Drought"/></RuleModifier>)");
    modifier->Enable(true);
    modifier->Apply();
    EXPECT_FALSE(modifier->IsActive());

    std::vector<Vimble::U32> revealed;
    revealed.push_back(events->GetAllCards()[events->GetAllCards().Size() - 1]->GetDatabaseID().GetValue());
    const Card* const first = events->GetAllCards()[0];
    EXPECT_EQ(first->GetController(), Player_1);
    EXPECT_EQ(first->GetOwner(), Player_2);
    for (int draw = 0; draw < 2; ++draw)
        revealed.push_back(events->DrawCard(false, 0)->GetDatabaseID().GetValue());
    EXPECT_EQ(revealed, (std::vector<Vimble::U32>{2, 3, 6}));
}
