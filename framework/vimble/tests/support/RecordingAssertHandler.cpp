#include "support/RecordingAssertHandler.h"

namespace VimbleTest
{
namespace
{
RecordingAssertHandler* g_Current = nullptr;
}

RecordingAssertHandler::RecordingAssertHandler()
    : m_Previous(Vimble::SetAssertCallback(&RecordingAssertHandler::Record, false))
    , m_Outer(g_Current)
{
    g_Current = this;
}

RecordingAssertHandler::~RecordingAssertHandler()
{
    g_Current = m_Outer;
    Vimble::SetAssertCallback(m_Previous, false);
}

bool RecordingAssertHandler::Saw(const std::string& condition) const
{
    for (const AssertRecord& record : m_Records)
    {
        if (record.condition == condition)
            return true;
    }
    return false;
}

std::vector<std::string> RecordingAssertHandler::Conditions() const
{
    std::vector<std::string> conditions;
    for (const AssertRecord& record : m_Records)
        conditions.push_back(record.condition);
    return conditions;
}

std::vector<std::string> RecordingAssertHandler::ConditionsAndMessages() const
{
    std::vector<std::string> reports;
    for (const AssertRecord& record : m_Records)
        reports.push_back(record.condition + " / " + record.message);
    return reports;
}

Vimble::U32 RecordingAssertHandler::Record(const char* condition, const char* message, const char* file,
                                           Vimble::U32 line, Vimble::U32)
{
    g_Current->m_Records.push_back({condition ? condition : "", message ? message : "", file ? file : "", line});
    return 0;
}
} // namespace VimbleTest
