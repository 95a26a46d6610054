#include "vimble/container/VimbleNoMemContainerInterface.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

TEST(VimbleNoMemContainerInterfaceTest, AssertReportsCondWithTheMessageAndGoesOn)
{
    VimbleTest::RecordingAssertHandler asserts;
    const VimbleTest::ConsoleCapture console;
    Vimble::VimbleNoMemContainerInterface::Assert(true, "Invalid iterator");
    Vimble::VimbleNoMemContainerInterface::Assert(false, nullptr);
    Vimble::VimbleNoMemContainerInterface::Assert(false, "Invalid iterator");
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].message, "");
    EXPECT_EQ(asserts.Records()[1].message, "Invalid iterator");
    EXPECT_EQ(asserts.Records()[1].file, "framework/vimble/inc/vimble/container/VimbleNoMemContainerInterface.h");
    EXPECT_EQ(asserts.Records()[1].line, 64u);
    EXPECT_TRUE(console.Lines().empty());
}
