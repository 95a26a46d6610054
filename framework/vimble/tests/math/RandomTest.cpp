#include "vimble/math/Random.h"

#include "vimble/thread/NulLock.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
using LocalGenerator = Vimble::RandomBase<Vimble::UniformRandomGeneratorT<Vimble::NulLock>>;
}

TEST(RandomDeathTest, AccessorBeforeStartUpReports)
{
    // The threadsafe style runs the statement in a fresh process, where no
    // Random has been built yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VimbleTest::RecordingAssertHandler recorder;
            const bool reported = Vimble::Random::GetInstance() == nullptr && recorder.Count() == 1 &&
                                  recorder.Records()[0].condition == "pRef != 0" &&
                                  recorder.Records()[0].message == "Vimble called before it is initialized";
            std::exit(reported ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, AccessorAfterShutDownReportsAndDrawsGiveLow)
{
    {
        Vimble::Random random;
        EXPECT_EQ(Vimble::Random::GetInstance(), &random);
    }
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vimble::Random::GetInstance(), (Vimble::Random*)-1);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pRef != (Random*)-1");
    EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");

    recorder.Clear();
    EXPECT_EQ(Vimble::RandomRange(4, 9), 4);
    EXPECT_EQ(Vimble::RandomRangeInclusive(4, 9), 4);
    EXPECT_EQ(Vimble::Random01(), 0.0f);
    EXPECT_EQ(Vimble::RandomRange(2.5f, 3.5f), 2.5f);
    EXPECT_EQ(recorder.Count(), 4u);
}

TEST(RandomTest, SeededSingletonDrawsTheSubtractiveSequence)
{
    Vimble::Random random;
    random.Seed(5);
    EXPECT_EQ(random.GetSeed(), -5);

    LocalGenerator reference(5);
    EXPECT_EQ(Vimble::RandomRange(0, 100), reference.RandInt(0, 100));
    EXPECT_EQ(Vimble::RandomRangeInclusive(-3, 3), reference.RandIntInclusive(-3, 3));
    EXPECT_EQ(Vimble::Random01(), reference.RandFloat());
    EXPECT_EQ(Vimble::RandomRange(-2.0f, 6.0f), -2.0f + 8.0f * reference.RandFloat());
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(RandomTest, RandomRangeOfAnEmptyRangeReportsAndGivesLow)
{
    Vimble::Random random;
    random.Seed(5);
    LocalGenerator reference(5);
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Vimble::RandomRange(3, 3), 3);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "low < high");
    }
    EXPECT_EQ(Vimble::RandomRangeInclusive(7, 7), 7); // no report
    reference.Next();                                 // the inclusive (7, 7) took one draw
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(RandomTest, ThreadsShareOneSequenceWithoutLosingDraws)
{
    Vimble::Random random;
    random.Seed(5);
    constexpr int ThreadCount = 4;
    constexpr int DrawsPerThread = 5000;

    std::vector<std::vector<Vimble::S32>> drawn(ThreadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t)
    {
        threads.emplace_back(
            [&random, &drawn, t]
            {
                for (int i = 0; i < DrawsPerThread; ++i)
                    drawn[t].push_back(random.Next());
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::vector<Vimble::S32> all;
    for (const auto& part : drawn)
        all.insert(all.end(), part.begin(), part.end());
    LocalGenerator reference(5);
    std::vector<Vimble::S32> expected(all.size());
    for (Vimble::S32& value : expected)
        value = reference.Next();
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

TEST(RandomTest, NormalAndExponentialComeFromTheZigguratGenerator)
{
    Vimble::Random random;
    random.Seed(11);
    const int count = 50000;
    double normalSum = 0.0;
    double exponentialSum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        normalSum += random.Normal(20.0f, 3.0f);
        const Vimble::F32 exponential = random.Exponential();
        ASSERT_GE(exponential, 0.0f);
        exponentialSum += exponential;
    }
    EXPECT_NEAR(normalSum / count, 20.0, 0.1);
    EXPECT_NEAR(exponentialSum / count, 1.0, 0.03);
}
