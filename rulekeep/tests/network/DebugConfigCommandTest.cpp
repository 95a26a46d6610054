#include "rulekeep/network/DebugConfigCommand.h"

#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/network/GameCommandParser.h"
#include "rulekeep/quill/Quill.h"

#include "support/OwnedCommand.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>

using Vimble::U32;

namespace
{
class DebugConfigCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        Quill::SetDebugCommandsEnabled(true);
    }

    static std::string Describe(const DebugConfigCommand& slot)
    {
        return std::to_string(slot.IsFirstSlot()) + " " + std::to_string(slot.GetForcedRandomSeed()) + " " +
               std::to_string(slot.IsShuffleEnabled()) + " " + std::to_string(slot.IsRevealEnabled()) + " " +
               std::to_string(slot.GetServerLagSimulation()) + " " + std::to_string(slot.IsDeckValidationEnabled()) +
               " " + std::to_string(slot.GetTurnDuration()) + " " + std::to_string(slot.IsInfiniteResources()) + " [" +
               slot.GetDeckOverride().CZar() + "] received=" + std::to_string(slot.IsReceived());
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingLog m_Log;
};

const char* const Defaults = "0 -1 1 1 -1 1 120 0 [] received=0";
} // namespace

TEST_F(DebugConfigCommandTest, ALineFillsTheControllersSlotThatItNames)
{
    Quill* const controller = Quill::Instance();
    GameCommand* const first = GameCommandParser::ParseCommand("DebugConfig 1 77 0 1 5 0 60 1 3,b01_Ash;1,b01_Oak\n");
    EXPECT_EQ(first, &controller->GetDebugConfig(true));
    EXPECT_EQ(Describe(controller->GetDebugConfig(true)), "1 77 0 1 5 0 60 1 [3,b01_Ash;1,b01_Oak] received=1");
    EXPECT_EQ(Describe(controller->GetDebugConfig(false)), Defaults);

    // Any slot flag but 1 names the second slot; the flag itself is true for
    // any number but 0.
    GameCommand* const second = GameCommandParser::ParseCommand("DebugConfig 2 -1 1 1 -1 1 120 0 ");
    EXPECT_EQ(second, &controller->GetDebugConfig(false));
    EXPECT_EQ(Describe(controller->GetDebugConfig(false)), "1 -1 1 1 -1 1 120 0 [] received=1");
    EXPECT_TRUE(m_Log.Lines().empty());
}

// A refused line changes nothing: no half-filled slot.
TEST_F(DebugConfigCommandTest, ALineThatDoesNotReadLeavesTheSlotAsItWas)
{
    const char* const lines[] = {
        "DebugConfig 1 77 0 1 x 0 60 1 deck",
        "DebugConfig 1 77 0 1 5 0 60 1",
        "DebugConfig x 77 0 1 5 0 60 1 deck",
        "DebugConfig 1 77 0 1 5 0 4294967295 1 deck",
    };
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(GameCommandParser::ParseCommand(line), nullptr);
        EXPECT_EQ(Describe(Quill::Instance()->GetDebugConfig(true)), Defaults);
    }
    EXPECT_EQ(m_Log.Lines().size(), std::size(lines));
}

TEST_F(DebugConfigCommandTest, AnEmptyDeckOverrideEndsTheLineInABlankAndReadsBackEmpty)
{
    const DebugConfigCommand config(true, 5, true, false, -1, true, 90, false, "");
    const Vimble::VimbleStringA line = config.ToString();
    EXPECT_STREQ(line.CZar(), "DebugConfig 1 5 1 0 -1 1 90 0 \n");
    GameCommandParser::ParseCommand(line.CZar());
    EXPECT_EQ(Describe(Quill::Instance()->GetDebugConfig(true)), "1 5 1 0 -1 1 90 0 [] received=1");

    const RulekeepTest::OwnedCommand copy(Quill::Instance()->GetDebugConfig(true).Duplicate());
    EXPECT_EQ(Describe(static_cast<const DebugConfigCommand&>(*copy)), "1 5 1 0 -1 1 90 0 [] received=1");
}

// The reader takes every number with "%d", so a turn duration past the signed
// range is written negative and reads back as it was.
TEST_F(DebugConfigCommandTest, EveryTurnDurationReadsBackAsItWasWritten)
{
    struct Case
    {
        U32 duration;
        const char* line;
    };
    const Case cases[] = {
        {90, "DebugConfig 1 -1 1 1 -1 1 90 0 deck\n"},
        {2147483647u, "DebugConfig 1 -1 1 1 -1 1 2147483647 0 deck\n"},
        {2147483648u, "DebugConfig 1 -1 1 1 -1 1 -2147483648 0 deck\n"},
        {4294967295u, "DebugConfig 1 -1 1 1 -1 1 -1 0 deck\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        const DebugConfigCommand config(true, -1, true, true, -1, true, c.duration, false, "deck");
        const Vimble::VimbleStringA line = config.ToString();
        EXPECT_STREQ(line.CZar(), c.line);
        ASSERT_NE(GameCommandParser::ParseCommand(line.CZar()), nullptr);
        EXPECT_EQ(Quill::Instance()->GetDebugConfig(true).GetTurnDuration(), c.duration);
        EXPECT_STREQ(Quill::Instance()->GetDebugConfig(true).ToString().CZar(), c.line);
    }
    EXPECT_TRUE(m_Log.Lines().empty());
}
