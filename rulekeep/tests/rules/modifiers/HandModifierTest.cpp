#include "rulekeep/rules/modifiers/HandModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

#include "support/ModifierTestScope.h"

#include <gtest/gtest.h>

#include <vector>

using RulekeepTest::ModifierTestScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class HandModifierTest : public ::testing::Test
{
protected:
    ModifierTestScope m_Scope;
};
} // namespace

TEST_F(HandModifierTest, TheAmountBoundsTheListedCardsAndTheDrawsThatFollow)
{
    struct Case
    {
        const char* xml;
        EPlayers player;
        S32 amount;
        std::vector<U32> cards;
        S32 remainingDraws;
    };
    const char* const threeCards = R"(<Card Name="Uni_Squire"/><Card Name="Spe_Bolt"/><Card Name="Bui_Tower"/>)";
    const std::string attributes[] = {
        R"(Player="Player_1" Amount="6")",
        R"(Player="player_2" Amount="1")",
        R"(Player="Player_1" Amount="0")",
        R"(Player="Player_2")",
        R"(Amount="6")",
        R"(Player="0" Amount="6")",
    };
    const Case cases[] = {
        {"", Player_1, 6, {1, 5, 4}, 3},  {"", Player_2, 1, {1}, 0}, {"", Player_1, 0, {}, 0},
        {"", Player_2, -1, {1, 5, 4}, 0}, {"", Player_1, -1, {}, 0}, {"", Player_1, -1, {}, 0},
    };
    for (U32 index = 0; index < 6; ++index)
    {
        const std::string xml =
            "<RuleModifier Type=\"StartingHand\" " + attributes[index] + ">" + threeCards + "</RuleModifier>";
        SCOPED_TRACE(xml);
        const Case& c = cases[index];
        const auto modifier = ModifierTestScope::Make<HandModifier>(xml);
        EXPECT_EQ(modifier->GetType(), RuleModifierType_StartingHand);
        EXPECT_EQ(modifier->GetPlayer(), c.player);
        EXPECT_EQ(modifier->GetAmount(), c.amount);
        std::vector<U32> cards;
        for (U32 card = 0; card < modifier->GetCards().Size(); ++card)
            cards.push_back(modifier->GetCards()[card].GetValue());
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(modifier->GetRemainingDraws(), c.remainingDraws);
    }
}

TEST_F(HandModifierTest, AnUnknownCardEndsTheListAndDoesNotAddDraws)
{
    const auto modifier = ModifierTestScope::Make<HandModifier>(
        R"(<RuleModifier Type="StartingHand" Player="Player_1" Amount="5"><Card Name="Uni_Squire"/><Card Name="Nowhere"/><Card Name="Spe_Bolt"/></RuleModifier>)");
    EXPECT_EQ(modifier->GetCards().Size(), 1u);
    EXPECT_EQ(modifier->GetRemainingDraws(), 4);
}

TEST_F(HandModifierTest, TheListedCardsThatTheLibraryHoldsMoveIntoTheHandOnce)
{
    Player* const player = Quill::Instance()->GetPlayer(Player_2);
    for (U32 id : {1u, 5u, 1u})
        player->GetLibrary().AddCard(CardManager::Instance()->CreateCardInstance(DB_CARD_ID(id), true), false);
    const auto modifier = ModifierTestScope::Make<HandModifier>(
        R"(<RuleModifier Type="StartingHand" Player="Player_2" Amount="4"><Card Name="Uni_Squire"/><Card Name="Bui_Tower"/><Card Name="Spe_Bolt"/></RuleModifier>)");
    modifier->Apply();
    EXPECT_EQ(player->GetHand().GetCount(), 0u); // inactive

    modifier->Enable(true);
    modifier->Apply();
    ASSERT_EQ(player->GetHand().GetCount(), 2u); // the tower is not in the library
    EXPECT_EQ(player->GetHand().GetAllCards()[0]->GetDatabaseID(), DB_CARD_ID(1));
    EXPECT_EQ(player->GetHand().GetAllCards()[1]->GetDatabaseID(), DB_CARD_ID(5));
    EXPECT_EQ(player->GetLibrary().GetCount(), 1u);
    EXPECT_EQ(modifier->GetRemainingDraws(), 1);
    EXPECT_FALSE(modifier->IsActive());
    modifier->Apply();
    EXPECT_EQ(player->GetHand().GetCount(), 2u);
}
