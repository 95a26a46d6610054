#include "vimble/logging/EventProfiler.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vimble;

TEST(EventProfilerTest, EscapeXmlWritesEntitiesAndMarksACutText)
{
    struct Case
    {
        const char* input;
        U32 size;
        const char* expected;
    };
    const Case cases[] = {
        {"a&b", 16, "a&amp;b"},
        {"<x>", 16, "&lt;x&gt;"},
        {"it's \"q\"", 32, "it&apos;s &quot;q&quot;"},
        {"abc", 4, "abc"},         // the room used up exactly
        {"abcd&", 8, "abcd..."},   // "&amp;" does not fit after "abcd"
        {"abcd\"", 10, "abcd..."}, // the dots follow the text
        {"a&", 4, "..."},
        {"&", 3, ""}, // too small for "...": the text stops where it stands
        {"", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        char output[64];
        std::memset(output, '#', sizeof output);
        EventProfiler::EscapeXml(c.input, output, c.size);
        EXPECT_STREQ(output, c.expected);
        EXPECT_EQ(output[c.size], '#');
    }
}

TEST(EventProfilerTest, EscapeXmlReportsAnInputLongerThanItsBuffer)
{
    VimbleTest::RecordingAssertHandler asserts;
    char output[4];
    EventProfiler::EscapeXml("abcdef", output, sizeof output);
    EXPECT_STREQ(output, "abc");
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"length < outBufferSize / Input buffer too small"});

    asserts.Clear();
    EventProfiler::EscapeXml(nullptr, output, sizeof output);
    EventProfiler::EscapeXml("a", nullptr, sizeof output);
    EventProfiler::EscapeXml("a", output, 0);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"input", "ouput", "outBufferSize"}));
}

TEST(EventProfilerTest, CallsOutsideTheFrameworkAreReportedAndDoNothing)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(EventProfiler::IsEnabled());
    EXPECT_FALSE(EventProfiler::Dump("x", 1, false));
    EXPECT_EQ(EventProfiler::MarkNewLoop(1), nullptr);
    EXPECT_FALSE(EventProfiler::IsRecording());
    EXPECT_EQ(EventProfiler::GetCollector(EventProfiler::ProfilerEventCollector::CLASS_TASKS), nullptr);
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Records()[0].condition.rfind("pRef", 0), 0u);
}
