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

private:
    std::vector<std::string> m_Lines;
};
} // namespace RulekeepTest
