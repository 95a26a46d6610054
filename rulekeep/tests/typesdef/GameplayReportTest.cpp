#include "rulekeep/typesdef/GameplayReport.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingGameplayLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GameplayReportTest, WarningsAreLogLinesWithTheirPrefix)
{
    RulekeepTest::RecordingGameplayLog log;
    LogGameplayWarning("Unknown duration type '%s'", "permanent");
    LogGameplayWarning("ends in a line feed\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"GameplayWarning: Unknown duration type 'permanent'\n",
                                                     "GameplayWarning: ends in a line feed\n\n"}));
}

TEST(GameplayReportTest, ErrorsAndAssertionsGoToTheFrameworkAssertion)
{
    VimbleTest::RecordingAssertHandler asserts;
    ReportGameplayError("typesdef/damage", 12, "Unknown Damage Type : %s", "Steam");
    ReportGameplayAssert("i!=iNbType", "typesdef/typehelper", 34, "Unknown unit type string %s", "Bogus");
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].condition, "");
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Unknown Damage Type : Steam\n");
    EXPECT_EQ(asserts.Records()[0].file, "typesdef/damage");
    EXPECT_EQ(asserts.Records()[0].line, 12u);
    EXPECT_EQ(asserts.Records()[1].condition, "i!=iNbType");
    EXPECT_EQ(asserts.Records()[1].message, "GameplayAssert: Unknown unit type string Bogus\n");
    EXPECT_EQ(asserts.Records()[1].line, 34u);
}

TEST(GameplayReportTest, ALongMessageIsCutAndStillEndsTheLine)
{
    RulekeepTest::RecordingGameplayLog log;
    const std::string word(5000, 'w');
    LogGameplayWarning("Unknown spell school string %s", word.c_str());
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.size(), GameplayLineSize - 1);
    EXPECT_EQ(line.rfind("GameplayWarning: Unknown spell school string www", 0), 0u);
    EXPECT_EQ(line.back(), '\n');
}
