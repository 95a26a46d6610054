// The run of one profile point: reports EnterMethod when made and LeaveMethod
// when the scope is left, also by an exception, to the current profile
// callback (see ProfiledMethod).
#pragma once

#include "rulekeep/dllsupport/QuillProfileCallback.h"
#include "rulekeep/log/ProfiledMethod.h"

class ProfiledMethodScope
{
public:
    explicit ProfiledMethodScope(const ProfiledMethod& method)
        : m_Id(method.GetId())
    {
        ProfiledMethod::GetProfileCallback()->EnterMethod(m_Id);
    }
    ~ProfiledMethodScope() { ProfiledMethod::GetProfileCallback()->LeaveMethod(m_Id); }
    ProfiledMethodScope(const ProfiledMethodScope&) = delete;
    ProfiledMethodScope& operator=(const ProfiledMethodScope&) = delete;

private:
    Vimble::U32 m_Id;
};
