#include "rulekeep/log/GameplayReport.h"

#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
class GameplayReportTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    RecordingLog m_Log;
    RulesLibraryScope m_Rules;
};

int g_ExceptionsMade = 0;

void CountException(const QuillException&)
{
    ++g_ExceptionsMade;
}

// Counts the exceptions that the reports make, for its lifetime.
class ExceptionCounter
{
public:
    ExceptionCounter()
        : m_Previous(QuillException::GetExceptionHandler())
    {
        g_ExceptionsMade = 0;
        QuillException::SetExceptionHandler(&CountException);
    }
    ~ExceptionCounter() { QuillException::SetExceptionHandler(m_Previous); }

private:
    QuillException::ExceptionHandler m_Previous;
};

int g_FailedCheckLine = 0;

void FailedCheck(int cards)
{
    g_FailedCheckLine = __LINE__ + 1;
    QUILL_ASSERT_MSG(cards < 3, "player/player", "Too many cards: %d", cards);
}
} // namespace

TEST_F(GameplayReportTest, LogLinesCarryTheirPrefixAndOneLineFeed)
{
    GameplayReport::Trace("seed %d", 42);
    GameplayReport::Warning("unknown keyword %s", "Fly");
    GameplayReport::NetworkTrace("sent");
    GameplayReport::NetworkDetails("RandInt: %d", 3);
    GameplayReport::Trace("already ended\n");
    EXPECT_EQ(m_Log.Lines(),
              (std::vector<std::string>{"GameplayTrace: seed 42\n", "GameplayWarning: unknown keyword Fly\n",
                                        "NetworkTrace: sent\n", "NetworkDetails: RandInt: 3\n",
                                        "GameplayTrace: already ended\n\n"}));
}

TEST_F(GameplayReportTest, ALineTooLongForItsBufferIsCutAndStillEnds)
{
    const std::string word(40000, 'w');
    GameplayReport::Warning("%s", word.c_str());
    GameplayReport::NetworkDetails("%s", word.c_str());
    ASSERT_EQ(m_Log.Lines().size(), 2u);
    EXPECT_EQ(m_Log.Lines()[0], "GameplayWarning: " + std::string(GameplayReport::LineSize - 19, 'w') + "\n");
    EXPECT_EQ(m_Log.Lines()[1], "NetworkDetails: " + std::string(GameplayReport::NetworkLineSize - 18, 'w') + "\n");
}

TEST_F(GameplayReportTest, AFailedAssertionMakesOneExceptionAndOneReportAndGoesOn)
{
    ExceptionCounter exceptions;
    RecordingAssertHandler recorder;
    FailedCheck(2);
    EXPECT_EQ(g_ExceptionsMade, 0);
    FailedCheck(5);
    EXPECT_EQ(g_ExceptionsMade, 1);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "cards < 3");
    EXPECT_EQ(recorder.Records()[0].message, "GameplayAssert: Too many cards: 5\n");
    EXPECT_EQ(recorder.Records()[0].file, "player/player");
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(GameplayReportTest, AnErrorIsReportedWithAnEmptyCondition)
{
    ExceptionCounter exceptions;
    RecordingAssertHandler recorder;
    QUILL_ERROR("random/random", "Unknown stream %d", 4);
    EXPECT_EQ(g_ExceptionsMade, 1);
    EXPECT_EQ(recorder.ConditionsAndMessages(), (std::vector<std::string>{" / GameplayError: Unknown stream 4\n"}));
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(GameplayReportTest, WithTheThrowSwitchTheReportsThrowInsteadOfCallingTheDispatcher)
{
    QuillException::s_throwExceptionOnAssert = true;
    ExceptionCounter exceptions;
    RecordingAssertHandler recorder;
    try
    {
        FailedCheck(9);
        FAIL() << "no exception";
    }
    catch (const QuillException& exception)
    {
        EXPECT_EQ(std::string(exception.what()),
                  "QuillException: GameplayAssert: Too many cards: 9\n" + std::string(43, ' ') +
                      "File/Line:player/player:" + std::to_string(g_FailedCheckLine) + "\n");
    }
    EXPECT_THROW(QUILL_ERROR("random/random", "broken"), QuillException);
    EXPECT_EQ(g_ExceptionsMade, 2);
    EXPECT_EQ(recorder.Count(), 0u);
}
