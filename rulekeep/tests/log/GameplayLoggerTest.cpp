#include "rulekeep/log/GameplayLogger.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingLog.h"
#include "support/RecordingMemoryHook.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using VimbleTest::ConsoleCapture;
using VimbleTest::RecordingMemoryHook;

TEST(GameplayLoggerTest, TheLoggerAndItsOwnLogAreTaggedAllocations)
{
    RulesLibraryScope rules;
    RecordingMemoryHook hook;
    ASSERT_NE(GameplayLogger::Instance(), nullptr);
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::Dynamic singleton");
    EXPECT_EQ(hook.Calls()[0].objectType, "GameplayLogger");
    EXPECT_EQ(hook.Calls()[1].tag, "QUILL::LogInterface");
    EXPECT_EQ(hook.Calls()[1].objectType, "LogInterface");
}

TEST(GameplayLoggerTest, LinesGoToTheConsoleUntilTheHostRegistersItsLogAndAfterItWithdrawsIt)
{
    RulesLibraryScope rules;
    RecordingLog log;
    ConsoleCapture console;
    GameplayLogger* const logger = GameplayLogger::Instance();
    logger->Log("first\n");
    logger->RegisterLogImplementation(&log);
    logger->Log("second\n");
    logger->RegisterLogImplementation(nullptr);
    logger->Log(Vimble::VimbleStringA("third\n"));
    logger->UnregisterLogImplementation();
    logger->Log("fourth\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"second\n", "third\n"}));
    EXPECT_EQ(console.Text(), "first\nfourth\n");
}

TEST(GameplayLoggerTest, ShutdownDestroysTheLoggerAndTheNextUseMakesAFreshOne)
{
    RulesLibraryScope rules;
    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    GameplayLogger::Shutdown();
    EXPECT_EQ(GameplayLogger::GetExisting(), nullptr);
    ConsoleCapture console;
    GameplayLogger::Instance()->Log("after\n");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(console.Text(), "after\n");
}
