#include "rulekeep/network/GenericGameCommand.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/quill/Quill.h"

#include "support/OwnedCommand.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::OwnedCommand;
using RulekeepTest::ParseOwned;
using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;
using VimbleTest::RecordingAssertHandler;

namespace
{
class GenericGameCommandTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    // The parameters of a parameter text as "type:raw text" entries.
    static std::vector<std::string> ParametersOf(const char* parameterText)
    {
        const GenericGameCommand command{VimbleStringA(parameterText)};
        std::vector<std::string> parameters;
        for (U32 index = 0; index < command.GetParameterCount(); ++index)
        {
            const GameCommandParameter& parameter = command.GetParameter(index);
            parameters.push_back(std::to_string(parameter.GetType()) + ":" + parameter.GetRawText().CZar());
        }
        return parameters;
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingLog m_Log;
};
} // namespace

TEST_F(GenericGameCommandTest, ParameterTextsSplitAtBlanksThatNoSlashEscapes)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> parameters;
    };
    const Case cases[] = {
        {"SAction U1 Sclick/ c10103", {"1:Action", "5:1", "1:click c10103"}},
        {"Sa/ b\\\\\\\\c", {"1:a b\\\\c"}},
        {"SAction ", {"1:Action"}},
        {"S ", {"1:"}},
        {"", {}},
        {"B1 I-3 P(null) U7", {"2:1", "7:-3", "3:(null)", "5:7"}},
        // A slash escapes whatever follows it: the value keeps it.
        {"Sa/b Sc", {"1:a/b", "1:c"}},
        {"Sa// Sb", {"1:a//", "1:b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParametersOf(c.text), c.parameters);
    }
}

TEST_F(GenericGameCommandTest, AnUnknownTypeLetterIsReportedAndGivesAParameterWithoutType)
{
    RecordingAssertHandler asserts;
    const GenericGameCommand command{VimbleStringA("X5 SAction")};
    EXPECT_EQ(asserts.ConditionsAndMessages(), (std::vector<std::string>{" / GameplayError: Implement me\n"}));
    ASSERT_EQ(command.GetParameterCount(), 2u);
    EXPECT_EQ(command.GetParameter(0).GetType(), GameCommandParameter::Type_Invalid);
    EXPECT_FALSE(command.GetParameter(0).IsWellFormed());
    EXPECT_STREQ(command.GetParameter(1).GetString().CZar(), "Action");
}

TEST_F(GenericGameCommandTest, ParametersAddedInCodeTravelAndReadBack)
{
    CardUnit card(GP_CARD_ID(3), "Scout");
    const BattlegroundPosition* const cell = Quill::Instance()->GetBattleground()->GetPositionFromID(7);
    GenericGameCommand command;
    command.AddParameter("ClickInfo");
    command.AddParameter(Player_2);
    command.AddParameter(true);
    command.AddParameter(U32(3));
    command.AddParameter(cell);
    command.AddParameter(&card);
    command.AddParameter(S32(-1));
    command.AddParameter(false);
    command.AddParameter(U32(0));
    command.AddParameter(static_cast<const IGameCommandParameter*>(nullptr));
    command.AddParameter(static_cast<const IGameCommandParameter*>(nullptr));
    command.AddParameter(S32(2));
    const std::string line = "GENERIC SClickInfo U1 B1 U3 PBattleground7 PGameEntity" +
                             std::to_string(card.GetUniqueID()) + " I-1 B0 U0 P(null) P(null) I2\n";
    EXPECT_EQ(command.ToString().CZar(), line);
    EXPECT_EQ(command.GetKind(), GenericGameCommand::Kind_ClickInfo);
    EXPECT_TRUE(command.CheckParameters());

    const OwnedCommand parsed = ParseOwned(line.c_str());
    ASSERT_NE(parsed, nullptr);
    const auto& read = static_cast<const GenericGameCommand&>(*parsed);
    EXPECT_EQ(read.GetParameter(4).GetPointer(), cell);
    EXPECT_EQ(read.GetParameter(5).GetPointer(), &card);
    EXPECT_TRUE(read.CheckParameters());
    EXPECT_EQ(read.ToString().CZar(), line);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(GenericGameCommandTest, ACopyKeepsTheListButNotThePlayerOrTheCard)
{
    CardUnit card(GP_CARD_ID(3), "Scout");
    GenericGameCommand command{VimbleStringA("SAction U0 Snextphase")};
    command.SetCard(&card);
    command.SetPlayer(Player_1);
    const OwnedCommand copy(command.Duplicate());
    const auto& duplicate = static_cast<const GenericGameCommand&>(*copy);
    EXPECT_STREQ(duplicate.ToString().CZar(), "GENERIC SAction U0 Snextphase\n");
    EXPECT_EQ(duplicate.GetCard(), nullptr);
    EXPECT_EQ(duplicate.GetPlayer(), Player_Invalid);
}

// Only lists that execution understands, holding what it needs in each place,
// pass; the duel's own objects decide what a pointer names, so both sides
// decide alike.
TEST_F(GenericGameCommandTest, CheckParametersRefusesListsThatExecutionCouldNotTrust)
{
    CardUnit card(GP_CARD_ID(3), "Scout");
    const std::string cardText = "PGameEntity" + std::to_string(card.GetUniqueID());
    const std::string board = "PGameEntity" + std::to_string(Quill::Instance()->GetBattleground()->GetUniqueID());
    const std::string button = " B1 U2 P(null) " + cardText + " I-1";
    const std::string noButton = " B0 U0 P(null) P(null) I-1";
    struct Case
    {
        std::string parameters;
        GenericGameCommand::Kind kind;
        const char* refusal; // null: accepted, or refused without a word
    };
    const Case cases[] = {
        {"SAction U1 Sclick/ c12", GenericGameCommand::Kind_Action, nullptr},
        {"SClickInfo U0" + button + noButton, GenericGameCommand::Kind_ClickInfo, nullptr},
        {"SClickInfo U1 B1 U1 PBattleground12 P(null) I-1" + noButton, GenericGameCommand::Kind_ClickInfo, nullptr},
        {"SAction U1 Sclick Sc12", GenericGameCommand::Kind_Invalid, nullptr},
        {"SClickInfo U0" + button + " B0 U0 P(null) P(null)", GenericGameCommand::Kind_Invalid, nullptr},
        {"B1 U1 Sclick", GenericGameCommand::Kind_Invalid, nullptr},
        {"Saction U1 Sclick", GenericGameCommand::Kind_Invalid, nullptr},
        {"SAction U2 Sclick", GenericGameCommand::Kind_Action, "no such player"},
        {"SAction I1 Sclick", GenericGameCommand::Kind_Action, "the player is not an unsigned number"},
        {"SAction U-1 Sclick", GenericGameCommand::Kind_Action, "a parameter holds no value of its kind"},
        {"SAction U1 B1", GenericGameCommand::Kind_Action, "the action is not a text"},
        {"SClickInfo U0 B1 U8 P(null) P(null) I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "unknown click kind"},
        {"SClickInfo U0 B1 U2 " + cardText + " P(null) I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "the position is not a board position"},
        {"SClickInfo U0 B1 U1 PBattleground25 P(null) I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "the position is not a board position"},
        {"SClickInfo U0 B1 U2 P(null) " + board + " I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "the card is not a card"},
        {"SClickInfo U0 B1 U2 P(null) PGameEntity999999 I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "the card is not a card"},
        {"SClickInfo U0 B1 U2 P(null) PHand3 I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "the card is not a card"},
        {"SClickInfo U0 U1 U2 P(null) P(null) I-1" + noButton, GenericGameCommand::Kind_ClickInfo,
         "a button's parameter has another type"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        const GenericGameCommand command{VimbleStringA(c.parameters.c_str())};
        EXPECT_EQ(command.GetKind(), c.kind);
        const size_t before = m_Log.Lines().size();
        const bool accepted = c.kind != GenericGameCommand::Kind_Invalid && c.refusal == nullptr;
        EXPECT_EQ(command.CheckParameters(), accepted);
        if (c.refusal == nullptr)
        {
            EXPECT_EQ(m_Log.Lines().size(), before);
            continue;
        }
        ASSERT_EQ(m_Log.Lines().size(), before + 1);
        EXPECT_EQ(m_Log.Lines().back(), std::string("GameplayWarning: Game command refused (") + c.refusal +
                                            "): " + command.ToString().CZar());
    }
}
