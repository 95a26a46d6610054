#include "support/ConsoleCapture.h"

#include "vimble/core/Console.h"

#include <gtest/gtest.h>

namespace VimbleTest
{
ConsoleCapture::ConsoleCapture()
{
    EXPECT_TRUE(Vimble::AddPrintCallback(Vimble::PrintCallback(this, &ConsoleCapture::Print)));
}

ConsoleCapture::~ConsoleCapture()
{
    EXPECT_TRUE(Vimble::RemovePrintCallback(Vimble::PrintCallback(this, &ConsoleCapture::Print)));
}

std::string ConsoleCapture::Text() const
{
    std::string text;
    for (const ConsoleLine& line : m_Lines)
        text += line.m_Text;
    return text;
}

Vimble::U32 ConsoleCapture::Print(Vimble::U32 channel, const char* text)
{
    m_Lines.push_back({channel, text});
    return channel;
}
} // namespace VimbleTest
