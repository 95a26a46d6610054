// Test helper: a host log that records every line it receives, for checking
// what the rules library logged.
#pragma once

#include "rulekeep/dllsupport/LogInterface.h"

#include <string>
#include <vector>

namespace RulekeepTest
{
class RecordingLog : public LogInterface
{
public:
    void Log(const char* text) override { m_Lines.emplace_back(text); }

    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The lines that begin with prefix ("GameplayWarning: "), in order.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_Lines)
        {
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

private:
    std::vector<std::string> m_Lines;
};
} // namespace RulekeepTest
