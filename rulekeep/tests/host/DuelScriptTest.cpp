// The scripted second player's moves of rulekeep-duel's host: the script's
// grammar, and its turns played one after the other as the duel's turns come.
#include "DuelScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepDuel::DuelScript;

TEST(DuelScriptTest, AScriptIsReadOrRefusedAtItsFirstLineThatIsNoMove)
{
    struct Case
    {
        std::string m_Text;
        std::string m_Error;
    };
    const Case cases[] = {
        {"; comment only\n\n", ""},
        {"turn\nclick hand:Cre_Blm_001 ; a comment\nclick b(1,1)\nturn\nclick board:Cre_Blm_001 o2\n", ""},
        {"click b(1,1)\n", "script line 1 is no move: click b(1,1)"},
        {"turn\nclick\n", "script line 2 is no move: click"},
        {"turn\nnextphase\n", "script line 2 is no move: nextphase"},
        {"turn\nclick b(1,1\n", "script line 2 is no move: click b(1,1"},
        {"turn\nclick b(1,1)x\n", "script line 2 is no move: click b(1,1)x"},
        {"turn\nclick hand:\n", "script line 2 is no move: click hand:"},
        {"turn\nclick c12\n", "script line 2 is no move: click c12"},
        {"turn\nclick o2a\n", "script line 2 is no move: click o2a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Text);
        DuelScript script;
        std::string error;
        EXPECT_EQ(script.Read(c.m_Text, error), c.m_Error.empty());
        EXPECT_EQ(error, c.m_Error);
    }
}

TEST(DuelScriptTest, EachNewTurnPlaysTheScriptsNextTurnToItsLastMove)
{
    DuelScript script;
    std::string error;
    ASSERT_TRUE(script.Read("turn\nclick b(1,1)\nclick o2\nturn\nturn\nclick b(0,1) o0\n", error)) << error;
    EXPECT_FALSE(script.IsEmpty());
    // The side's turns as the duel numbers them, and the moves each asks for.
    const std::vector<std::pair<unsigned, std::string>> calls = {
        {2, "click b(1,1)"}, {2, "click o2"}, {2, ""}, {2, ""}, {4, ""}, {6, "click b(0,1) o0"}, {6, ""}, {8, ""},
    };
    for (const auto& [turn, expected] : calls)
    {
        DuelScript::Move move;
        EXPECT_EQ(script.NextMove(Player_2, turn, move), !expected.empty()) << turn;
        EXPECT_EQ(move.m_Action, expected) << turn;
        EXPECT_EQ(move.m_Card, nullptr);
        EXPECT_TRUE(move.m_CardFound);
    }
}
