#include "rulekeep/network/GameCommandParser.h"

#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/missions/MissionReward.h"
#include "rulekeep/network/CardRevealCommand.h"
#include "rulekeep/network/GameDrawCommand.h"
#include "rulekeep/network/GameLostCommand.h"
#include "rulekeep/network/GameWonCommand.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/StartGameCommand.h"
#include "rulekeep/network/SurrenderCommand.h"
#include "rulekeep/network/SynchronizeTimeCommand.h"

#include "support/OwnedCommand.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::OwnedCommand;
using RulekeepTest::ParseOwned;
using Vimble::S32;
using Vimble::U32;

namespace
{
class GameCommandParserTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingLog m_Log;
};

// The fields of a command as one text, for comparing whole commands in tables.
std::string Describe(const GameCommand& command)
{
    std::string text;
    const auto add = [&text](const char* name, long long value)
    { text += std::string(text.empty() ? "" : " ") + name + "=" + std::to_string(value); };
    switch (command.GetCommand())
    {
    case GameCommand::GC_NextPhase:
    {
        const auto& nextPhase = static_cast<const NextPhaseGameCommand&>(command);
        add("time", nextPhase.GetTimeStamp());
        add("force", nextPhase.IsForceEndTurn());
        break;
    }
    case GameCommand::GC_Surrender:
        add("player", static_cast<const SurrenderCommand&>(command).GetPlayer());
        break;
    case GameCommand::GC_CardReveal:
    {
        const auto& reveal = static_cast<const CardRevealCommand&>(command);
        add("client", reveal.GetClientSideID());
        add("db", reveal.GetDatabaseID().GetValue());
        add("unique", reveal.GetUniqueID());
        add("holder", reveal.GetCardHolderUniqueID());
        break;
    }
    case GameCommand::GC_Mulligan:
    {
        const auto& mulligan = static_cast<const MulliganCommand&>(command);
        add("player", mulligan.GetPlayer());
        add("keep", mulligan.IsKeep());
        add("start", mulligan.IsStart());
        add("tablet", mulligan.IsTabletLayout());
        break;
    }
    case GameCommand::GC_SynchronizeTime:
    {
        const auto& time = static_cast<const SynchronizeTimeCommand&>(command);
        add("p1", time.GetPlayer1TimeMs());
        add("p2", time.GetPlayer2TimeMs());
        break;
    }
    case GameCommand::GC_Generic:
        add("parameters", static_cast<const GenericGameCommand&>(command).GetParameterCount());
        break;
    default:
        break;
    }
    return text;
}

std::string Numbers(U32 first, U32 count)
{
    std::string text;
    for (U32 number = first; number < first + count; ++number)
        text += " " + std::to_string(number);
    return text;
}
} // namespace

TEST_F(GameCommandParserTest, EveryKindReadsItsFieldsAndWritesItsLine)
{
    struct Case
    {
        std::string line;
        GameCommand::GC kind;
        std::string fields;
        std::string written;
    };
    const std::string won = "GameWon" + Numbers(1, 18);
    const std::string draw = "GameDraw" + Numbers(1, 15);
    const Case cases[] = {
        {"NEXTPHASE 0 1\n", GameCommand::GC_NextPhase, "time=0 force=1", "NEXTPHASE 0 1\n"},
        {"NEXTPHASE", GameCommand::GC_NextPhase, "time=0 force=0", "NEXTPHASE 0 0\n"},
        {"NEXTPHASE 12345 0\r\n", GameCommand::GC_NextPhase, "time=12345 force=0", "NEXTPHASE 0 0\n"},
        {"NEXTPHASE x 7", GameCommand::GC_NextPhase, "time=0 force=1", "NEXTPHASE 0 1\n"},
        {"SURRENDER U0\n", GameCommand::GC_Surrender, "player=0", "SURRENDER U0\n"},
        {"SURRENDER U1\n", GameCommand::GC_Surrender, "player=1", "SURRENDER U1\n"},
        {"SURRENDER", GameCommand::GC_Surrender, "player=1", "SURRENDER U1\n"},
        {"SURRENDER ", GameCommand::GC_Surrender, "player=1", "SURRENDER U1\n"},
        {"RevealToOther 5 196613 10103 -7\n", GameCommand::GC_CardReveal, "client=5 db=196613 unique=10103 holder=-7",
         "RevealToOther 5 196613 10103 -7\n"},
        {"Mulligan 1 1 0", GameCommand::GC_Mulligan, "player=1 keep=1 start=0 tablet=1", "Mulligan 1 1 0 1\n"},
        {"Mulligan 0 2 1 0\n", GameCommand::GC_Mulligan, "player=0 keep=0 start=1 tablet=0", "Mulligan 0 0 1 0\n"},
        // The tablet layout is read only from a line of exactly five fields.
        {"Mulligan 0 1 1 0 9", GameCommand::GC_Mulligan, "player=0 keep=1 start=1 tablet=1", "Mulligan 0 1 1 1\n"},
        {"Mulligan 1 1 1 x", GameCommand::GC_Mulligan, "player=1 keep=1 start=1 tablet=1", "Mulligan 1 1 1 1\n"},
        {"StartGame\r\n", GameCommand::GC_StartGame, "", "StartGame\n"},
        {"StartGame", GameCommand::GC_StartGame, "", "StartGame\n"},
        {"StartGame now please", GameCommand::GC_StartGame, "", "StartGame\n"},
        {"SynchronizeTime 5 6\n", GameCommand::GC_SynchronizeTime, "p1=5 p2=6", "SynchronizeTime 5 6\n"},
        {"SynchronizeTime 12x 4294967295", GameCommand::GC_SynchronizeTime, "p1=12 p2=4294967295",
         "SynchronizeTime 12 4294967295\n"},
        {won + "\n", GameCommand::GC_GameWon, "", won + "\n"},
        {"GameLost" + Numbers(1, 18), GameCommand::GC_GameLost, "", "GameLost" + Numbers(1, 18) + "\n"},
        {draw, GameCommand::GC_GameDraw, "", draw + "\n"},
        {"GENERIC SAction U1 Sclick/ c10103\n", GameCommand::GC_Generic, "parameters=3",
         "GENERIC SAction U1 Sclick/ c10103\n"},
        {"GENERIC", GameCommand::GC_Generic, "parameters=0", "GENERIC\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const OwnedCommand command = ParseOwned(c.line.c_str());
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetCommand(), c.kind);
        EXPECT_EQ(Describe(*command), c.fields);
        EXPECT_EQ(command->ToString().CZar(), c.written);
    }
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(GameCommandParserTest, ANextPhaseKeepsItsTimeStampInItsLocalStorageText)
{
    const NextPhaseGameCommand made(12345, true);
    EXPECT_STREQ(made.ToString().CZar(), "NEXTPHASE 0 1\n");
    EXPECT_STREQ(made.GetLocalStorageCZar(), "NEXTPHASE 12345 1\n");

    const OwnedCommand parsed = ParseOwned("NEXTPHASE 777 0");
    auto& nextPhase = static_cast<NextPhaseGameCommand&>(*parsed);
    EXPECT_STREQ(nextPhase.GetLocalStorageCZar(), "NEXTPHASE 777 0\n");
    nextPhase.SetTimeStamp(999);
    EXPECT_EQ(nextPhase.GetTimeStamp(), 999u);
    EXPECT_STREQ(nextPhase.GetLocalStorageCZar(), "NEXTPHASE 777 0\n");
    const OwnedCommand copy(nextPhase.Duplicate());
    EXPECT_STREQ(static_cast<NextPhaseGameCommand&>(*copy).GetLocalStorageCZar(), "NEXTPHASE 999 0\n");
}

// Lines from a peer are untrusted: a line that does not fit its kind gives
// no command and one warning, decided from the line alone.
TEST_F(GameCommandParserTest, LinesThatDoNotFitTheirKindAreRefusedWithAWarning)
{
    struct Case
    {
        std::string line;
        std::string reason;
    };
    const Case cases[] = {
        {"nextphase", "unknown keyword"},
        {"", "unknown keyword"},
        {"Surrender U0", "unknown keyword"},
        {"GameWon" + Numbers(1, 17), "a field is missing or holds no number"},
        {"GameWon x", "a field is missing or holds no number"},
        {"GameDraw" + Numbers(1, 14) + " x", "a field is missing or holds no number"},
        {"GameLost" + Numbers(1, 17) + " 2147483648", "a field is missing or holds no number"},
        {"SynchronizeTime  5 6", "a field is missing or holds no number"},
        {"SynchronizeTime -1 6", "a number is out of range"},
        {"SynchronizeTime 5 4294967296", "a number is out of range"},
        {"RevealToOther 1 2 3", "a field is missing or holds no number"},
        {"RevealToOther 1 2 3 99999999999", "a number is out of range"},
        {"Mulligan 0 1", "a field is missing or holds no number"},
        {"Mulligan 2 1 1", "no such player"},
        {"Mulligan -1 1 1 1", "no such player"},
        {"Mulligan 0 1 1 4294967296", "a number is out of range"},
        {"SURRENDER U2", "no such player"},
        {"SURRENDER Ux", "no such player"},
        {"SURRENDER U1 U0", "no such player"},
        {"NEXTPHASE 99999999999 1", "a number is out of range"},
        {"NEXTPHASE 0 -2147483649", "a number is out of range"},
        {"DebugConfig 1 -1 1 1 -1 1 120 0 ", "debug commands are off"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const size_t before = m_Log.Lines().size();
        EXPECT_EQ(ParseOwned(c.line.c_str()), nullptr);
        ASSERT_EQ(m_Log.Lines().size(), before + 1);
        EXPECT_EQ(m_Log.Lines().back(), "GameplayWarning: Game command refused (" + c.reason + "): " + c.line + "\n");
    }
}

TEST_F(GameCommandParserTest, TheWarningOfAVeryLongLineIsBounded)
{
    const std::string line = "GameWon " + std::string(100000, '7');
    EXPECT_EQ(ParseOwned(line.c_str()), nullptr);
    ASSERT_EQ(m_Log.Lines().size(), 1u);
    const std::string expected =
        "GameplayWarning: Game command refused (a field is missing or holds no number): " + line.substr(0, 256) + "\n";
    EXPECT_EQ(m_Log.Lines()[0], expected);
}

// Reading and writing take time in proportion to the line (the strings are
// made in one pass), so a peer's long line costs no more than its length.
TEST_F(GameCommandParserTest, AGenericLineOfManyParametersIsReadInOnePass)
{
    std::string line = "GENERIC";
    for (int parameter = 0; parameter < 5000; ++parameter)
        line += " Sa/ b";
    const OwnedCommand command = ParseOwned(line.c_str());
    ASSERT_NE(command, nullptr);
    const auto& generic = static_cast<const GenericGameCommand&>(*command);
    ASSERT_EQ(generic.GetParameterCount(), 5000u);
    EXPECT_STREQ(generic.GetParameter(4999).GetString().CZar(), "a b");
    EXPECT_EQ(command->ToString().CZar(), line + "\n");
}

// The compositions travel experience first, then currency, between the first
// two and the other values.
TEST_F(GameCommandParserTest, GameEndLinesCarryTheRewardCompositionsInTheirPlace)
{
    MissionReward reward;
    reward.GetXPComposition() = {400, 60, 5};
    CurrencyRewardComposition& currency = reward.GetCurrencyComposition();
    currency.m_HeroDamage = 250;
    currency.m_GamePlayFactor = CurrencyRewardComposition::StunningDefense;
    currency.m_GamePlayFactorBonus = 77;
    currency.m_AdditionalAmount1 = 1;
    currency.m_AdditionalAmount2 = 2;
    currency.m_AdditionalAmount3 = 3;
    currency.m_CarriedValue1 = -4;
    currency.m_CarriedValue2 = 5;

    const GameWonCommand won(reward, 10, 20, 30, 40, 50, 60, 1);
    EXPECT_STREQ(won.ToString().CZar(), "GameWon 10 20 400 60 5 250 4 77 1 2 3 -4 5 30 40 50 60 1\n");
    const GameLostCommand lost(reward, -1, -2, -3, -4, -5, -6, 0);
    EXPECT_STREQ(lost.ToString().CZar(), "GameLost -1 -2 400 60 5 250 4 77 1 2 3 -4 5 -3 -4 -5 -6 0\n");
    const GameDrawCommand draw(reward, 10, 20, 30, 40);
    EXPECT_STREQ(draw.ToString().CZar(), "GameDraw 10 20 400 60 5 250 4 77 1 2 3 -4 5 30 40\n");

    const OwnedCommand parsed = ParseOwned(won.ToString().CZar());
    ASSERT_NE(parsed, nullptr);
    const auto& read = static_cast<const GameWonCommand&>(*parsed);
    EXPECT_EQ(read.GetXPComposition().m_TurnsXP, 60);
    EXPECT_EQ(read.GetCurrencyComposition().m_CarriedValue1, -4);
    EXPECT_EQ(read.GetValueCount(), 7u);
    for (U32 number = 1; number <= 6; ++number)
        EXPECT_EQ(read.GetValue(number), static_cast<S32>(number * 10)) << number;
    EXPECT_EQ(read.GetValue(7), 1);
    const OwnedCommand copy(read.Duplicate());
    EXPECT_STREQ(copy->ToString().CZar(), won.ToString().CZar());
}

TEST_F(GameCommandParserTest, EveryKindDuplicatesItsFields)
{
    const char* const lines[] = {
        "NEXTPHASE 0 1\n",
        "SURRENDER U0\n",
        "RevealToOther 1 2 3 4\n",
        "Mulligan 1 0 1 0\n",
        "StartGame\n",
        "SynchronizeTime 100 200\n",
        "GameDraw 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n",
        "GENERIC SAction U0 Snextphase\n",
    };
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        const OwnedCommand command = ParseOwned(line);
        ASSERT_NE(command, nullptr);
        const OwnedCommand copy(command->Duplicate());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetCommand(), command->GetCommand());
        EXPECT_STREQ(copy->ToString().CZar(), line);
    }
}
