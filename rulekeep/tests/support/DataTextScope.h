// Test helper: the rules library (RulesLibraryScope) with its table of data
// texts, looked up before the disk, so that a test's own "rules.xml" or
// "missionlist.xml" hides the built-in text; every log line of the library is
// recorded.
#pragma once

#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <string>
#include <vector>

namespace RulekeepTest
{
class DataTextScope : public RulesLibraryScope
{
public:
    DataTextScope();
    ~DataTextScope();

    // The text hides the built-in one of that name.
    static void Register(const char* name, const std::string& text);
    // The built-in text of name.
    static std::string BuiltIn(const char* name);

    const std::vector<std::string>& LogLines() const { return m_Log.Lines(); }
    // The warning lines among them.
    std::vector<std::string> Warnings() const;

    // How often the regular expression pattern matches in text: a count of
    // the elements of a data text made apart from the library's readers.
    static size_t CountMatches(const std::string& text, const char* pattern);

private:
    RecordingLog m_Log;
};
} // namespace RulekeepTest
