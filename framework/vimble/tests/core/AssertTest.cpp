#include "vimble/core/Assert.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

namespace
{
Vimble::U32 OtherHandler(const char*, const char*, const char*, Vimble::U32, Vimble::U32)
{
    return 7;
}
} // namespace

TEST(AssertTest, ReportReachesInstalledHandler)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::ReportAssert("a==b", "boom", "x.cpp", 7, 0);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "a==b");
    EXPECT_EQ(recorder.Records()[0].message, "boom");
    EXPECT_EQ(recorder.Records()[0].file, "x.cpp");
    EXPECT_EQ(recorder.Records()[0].line, 7u);
}

TEST(AssertTest, DisabledAssertsCallNoHandler)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::EnableAsserts(false);
    EXPECT_EQ(Vimble::ReportAssert("x", "", "f", 1, 0), 0u);
    Vimble::EnableAsserts(true);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(AssertTest, KeepFlagKeepsAnInstalledHandler)
{
    VimbleTest::RecordingAssertHandler recorder; // restores the test handler afterwards
    Vimble::SetAssertCallback(nullptr, false);

    EXPECT_EQ(Vimble::SetAssertCallback(&OtherHandler, true), &Vimble::DefaultAssertHandler);
    EXPECT_EQ(Vimble::ReportAssert("c", "", "f", 1, 0), 7u);
    EXPECT_EQ(Vimble::SetAssertCallback(nullptr, true), &OtherHandler);
    EXPECT_EQ(Vimble::ReportAssert("c", "", "f", 1, 0), 7u);
    EXPECT_EQ(Vimble::SetAssertCallback(nullptr, false), &OtherHandler);
}

TEST(AssertTest, VerifyYieldsTheConditionAndReportsOnlyFailures)
{
    VimbleTest::RecordingAssertHandler recorder;
    const int size = 4;

    EXPECT_TRUE(VIMBLE_VERIFY(3 < size));
    EXPECT_EQ(recorder.Count(), 0u);

    EXPECT_FALSE(VIMBLE_VERIFY_MSG(5 < size, "index"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "5 < size");
    EXPECT_EQ(recorder.Records()[0].message, "index");
}

TEST(AssertTest, VerifyYieldsFalseWhileAssertsAreDisabled)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::EnableAsserts(false);
    const bool held = VIMBLE_VERIFY(1 > 2);
    Vimble::EnableAsserts(true);
    EXPECT_FALSE(held);
    EXPECT_EQ(recorder.Count(), 0u);
}
