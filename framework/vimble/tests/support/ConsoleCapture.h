// Test helper: registers a print callback that records every console text with
// its channel, and removes it again when it goes out of scope.
#pragma once

#include "vimble/core/Types.h"

#include <string>
#include <vector>

namespace VimbleTest
{
struct ConsoleLine
{
    Vimble::U32 m_Channel;
    std::string m_Text;
};

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<ConsoleLine>& Lines() const { return m_Lines; }
    // Every captured text, in order, joined.
    std::string Text() const;

private:
    Vimble::U32 Print(Vimble::U32 channel, const char* text);

    std::vector<ConsoleLine> m_Lines;
};
} // namespace VimbleTest
