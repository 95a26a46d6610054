// Test helper: a host profile callback that records its calls as text:
// "Register <id> <name>", "Enter <id>" and "Leave <id>".
#pragma once

#include "rulekeep/dllsupport/QuillProfileCallback.h"

#include <string>
#include <vector>

namespace RulekeepTest
{
class RecordingProfileCallback : public QuillProfileCallback
{
public:
    void RegisterMethod(Vimble::U32 id, const char* name) override
    {
        m_Calls.push_back("Register " + std::to_string(id) + " " + name);
    }
    void EnterMethod(Vimble::U32 id) override { m_Calls.push_back("Enter " + std::to_string(id)); }
    void LeaveMethod(Vimble::U32 id) override { m_Calls.push_back("Leave " + std::to_string(id)); }

    const std::vector<std::string>& Calls() const { return m_Calls; }

private:
    std::vector<std::string> m_Calls;
};
} // namespace RulekeepTest
