#include "rulekeep/rules/modifiers/HandModifier.h"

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
