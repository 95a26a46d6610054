#include "rulekeep/rules/modifiers/WinConditionModifier.h"

#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

#include "support/ModifierTestScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using RulekeepTest::ModifierTestScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class WinConditionModifierTest : public ::testing::Test
{
protected:
    // Turns alternate from Player_1; both players and the modifier hear
    // each turn start. Answers the turn of Player_1 at which the game ended
    // (0 when it did not within turns of Player_1).
    static U32 PlayUntilTheEnd(U32 turns)
    {
        Quill* const controller = Quill::Instance();
        controller->GetPlayer(Player_1)->SetActive(true);
        controller->GetPlayer(Player_2)->SetActive(true);
        GameEntityManager* const entities = GameEntityManager::Instance();
        for (U32 turn = 0; turn < 2 * turns && !controller->IsEnded(); ++turn)
        {
            controller->SetActivePlayer(turn % 2 == 0 ? Player_1 : Player_2, false);
            entities->OnPreTurnBegin();
            entities->OnTurnBegin(0);
        }
        return controller->IsEnded() ? controller->GetPlayer(Player_1)->GetCurrentTurn() : 0;
    }

    ModifierTestScope m_Scope;
};
} // namespace

TEST_F(WinConditionModifierTest, PlayerOneWinsOrLosesWhenItsTurnPastTheLimitBegins)
{
    struct Case
    {
        const char* xml;
        U32 endTurn;
        S32 winner;
    };
    const Case cases[] = {
        {R"(<RuleModifier Type="WinCondition" WinAfterXTurns="0"/>)", 1, Player_1},
        {R"(<RuleModifier Type="WinCondition" WinAfterXTurns="3"/>)", 4, Player_1},
        {R"(<RuleModifier Type="WinCondition" LoseAfterXTurns="5"/>)", 6, Player_2},
        {R"(<RuleModifier Type="WinCondition" WinAfterXTurns="2" LoseAfterXTurns="2"/>)", 3, Player_1},
        {R"(<RuleModifier Type="WinCondition"/>)", 0, Player_Invalid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        RulekeepTest::RulesLibraryScope::ResetRulesLibrary();
        const auto modifier = ModifierTestScope::Make<WinConditionModifier>(c.xml);
        modifier->Enable(true);
        EXPECT_EQ(PlayUntilTheEnd(10), c.endTurn);
        EXPECT_EQ(Quill::Instance()->GetWinner(), c.winner);
        EXPECT_TRUE(modifier->IsActive());
    }
}

TEST_F(WinConditionModifierTest, LimitsReadAsUnsignedNumbersAndAnInactiveModifierWatchesNothing)
{
    const auto defaults = ModifierTestScope::Make<WinConditionModifier>(R"(<RuleModifier Type="WinCondition"/>)");
    EXPECT_EQ(defaults->GetWinAfterTurns(), 2147483647u);
    EXPECT_EQ(defaults->GetLoseAfterTurns(), 2147483647u);

    VimbleTest::RecordingAssertHandler asserts;
    const auto bad =
        ModifierTestScope::Make<WinConditionModifier>(R"(<RuleModifier Type="WinCondition" WinAfterXTurns="soon"/>)");
    EXPECT_EQ(bad->GetWinAfterTurns(), 2147483647u);
    EXPECT_EQ(asserts.Count(), 1u);

    const auto idle =
        ModifierTestScope::Make<WinConditionModifier>(R"(<RuleModifier Type="WinCondition" WinAfterXTurns="0"/>)");
    idle->Apply();
    EXPECT_EQ(PlayUntilTheEnd(3), 0u);
}
