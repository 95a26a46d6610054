#include "rulekeep/log/QuillException.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int g_HandlerCalls = 0;
std::string g_HandledText;

void CountingHandler(const QuillException& exception)
{
    ++g_HandlerCalls;
    g_HandledText = exception.what();
}

// Installs CountingHandler for its lifetime.
class HandlerScope
{
public:
    HandlerScope()
        : m_Previous(QuillException::GetExceptionHandler())
    {
        g_HandlerCalls = 0;
        QuillException::SetExceptionHandler(&CountingHandler);
    }
    ~HandlerScope() { QuillException::SetExceptionHandler(m_Previous); }

private:
    QuillException::ExceptionHandler m_Previous;
};
} // namespace

TEST(QuillExceptionTest, WhatHoldsTheMessageFortyThreeBlanksTheFileAndTheLine)
{
    const QuillException exception("m", "f", 7);
    EXPECT_EQ(std::string(exception.what()), "QuillException: m" + std::string(43, ' ') + "File/Line:f:7\n");
}

TEST(QuillExceptionTest, ConstructionCallsTheHandlerOnceAndCopiesCallNone)
{
    HandlerScope handler;
    const QuillException exception("GameplayError: broken\n", "player/player", 12);
    EXPECT_EQ(g_HandlerCalls, 1);
    EXPECT_EQ(g_HandledText, exception.what());

    const QuillException copy(exception);
    QuillException assigned("other", "x", 1);
    assigned = exception;
    EXPECT_EQ(g_HandlerCalls, 2);
    EXPECT_STREQ(copy.what(), exception.what());
    EXPECT_STREQ(assigned.what(), exception.what());
}

TEST(QuillExceptionTest, ANullHandlerCallsNothingAndALongMessageIsCut)
{
    HandlerScope restore;
    QuillException::SetExceptionHandler(nullptr);
    const std::string message(5000, 'x');
    const QuillException exception(message.c_str(), "f", 1);
    EXPECT_EQ(std::string(exception.what()).size(), QuillException::TextSize - 1);
}
