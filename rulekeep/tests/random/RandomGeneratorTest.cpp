#include "rulekeep/random/RandomGenerator.h"

#include "rulekeep/log/GameplayLogger.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>

using Vimble::S32;

namespace
{
class RandomGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(RandomGeneratorTest, EveryDrawOfTheMainStreamIsCountedAndLogged)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(777, 777);
    EXPECT_TRUE(random->IsReady());
    EXPECT_EQ(random->GetSeed(), -777);
    EXPECT_EQ(m_Log.Lines().back(), "GameplayTrace: Initializing RandomGenerator with seed (777)\n\n");

    RandomGenerator::Stream reference(777);
    for (const S32 bound : {2, 6, 101})
    {
        const S32 before = RandomGenerator::GetRandIntCallCount();
        const S32 result = random->RandInt(0, bound);
        EXPECT_EQ(result, reference.RandInt(0, bound));
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
        EXPECT_EQ(m_Log.Lines().back(), "NetworkDetails: RandomGenerator::RandInt: Call " + std::to_string(before + 1) +
                                            ", Result: " + std::to_string(result) + "\n\n");
    }
}

TEST_F(RandomGeneratorTest, ADrawBeforeInitIsReportedAndStillMade)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    VimbleTest::RecordingAssertHandler asserts;
    const S32 before = RandomGenerator::GetRandIntCallCount();
    const S32 result = random->RandInt(1000, 1500);
    EXPECT_GE(result, 1000);
    EXPECT_LT(result, 1500);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Must call Init() before RandInt()\n");
}

TEST_F(RandomGeneratorTest, AfterShutdownTheNextGeneratorIsUnseeded)
{
    RandomGenerator::Instance()->Init(1, 1);
    RandomGenerator::Shutdown();
    EXPECT_EQ(RandomGenerator::GetExisting(), nullptr);
    EXPECT_FALSE(RandomGenerator::Instance()->IsReady());
}
