#include "support/RecordingGameplayLog.h"

#include "rulekeep/typesdef/GameplayReport.h"

namespace RulekeepTest
{
RecordingGameplayLog* RecordingGameplayLog::ms_pActive = nullptr;

RecordingGameplayLog::RecordingGameplayLog()
    : m_pPrevious(SetGameplayLogHandler(&RecordingGameplayLog::Record))
{
    ms_pActive = this;
}

RecordingGameplayLog::~RecordingGameplayLog()
{
    SetGameplayLogHandler(m_pPrevious);
    ms_pActive = nullptr;
}

void RecordingGameplayLog::Record(const char* line)
{
    if (ms_pActive)
        ms_pActive->m_Lines.push_back(line);
}
} // namespace RulekeepTest
