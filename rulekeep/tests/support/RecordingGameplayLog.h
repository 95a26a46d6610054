// Test helper: receives the rules library's gameplay log lines for its scope
// (instead of the debug output) and keeps them in order; the previous
// receiver comes back when it goes. One at a time.
#pragma once

#include <string>
#include <vector>

namespace RulekeepTest
{
class RecordingGameplayLog
{
public:
    RecordingGameplayLog();
    ~RecordingGameplayLog();
    RecordingGameplayLog(const RecordingGameplayLog&) = delete;
    RecordingGameplayLog& operator=(const RecordingGameplayLog&) = delete;

    const std::vector<std::string>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    static void Record(const char* line);

    static RecordingGameplayLog* ms_pActive;

    std::vector<std::string> m_Lines;
    void (*m_pPrevious)(const char*);
};
} // namespace RulekeepTest
