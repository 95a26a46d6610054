// Test helper: installs an assertion handler that records every report instead
// of stopping the process, and restores the previous handler when it goes.
// Outside such a scope, the test environment's handler turns any report into a
// test failure (see TestEnvironment.cpp).
#pragma once

#include "vimble/core/Assert.h"

#include <string>
#include <vector>

namespace VimbleTest
{
struct AssertRecord
{
    std::string condition;
    std::string message;
    std::string file;
    Vimble::U32 line;
};

class RecordingAssertHandler
{
public:
    RecordingAssertHandler();
    ~RecordingAssertHandler();
    RecordingAssertHandler(const RecordingAssertHandler&) = delete;
    RecordingAssertHandler& operator=(const RecordingAssertHandler&) = delete;

    const std::vector<AssertRecord>& Records() const { return m_Records; }
    size_t Count() const { return m_Records.size(); }
    bool Saw(const std::string& condition) const;
    // The reported conditions in order, and the same as "condition / message".
    std::vector<std::string> Conditions() const;
    std::vector<std::string> ConditionsAndMessages() const;
    void Clear() { m_Records.clear(); }

private:
    static Vimble::U32 Record(const char* condition, const char* message, const char* file, Vimble::U32 line,
                              Vimble::U32 extra);

    std::vector<AssertRecord> m_Records;
    Vimble::AssertHandler m_Previous;
    RecordingAssertHandler* m_Outer;
};
} // namespace VimbleTest
