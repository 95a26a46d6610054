// What the program asked of DirectInput: the arguments and the answer of the
// latest DirectInput8Create call and the number of calls so far, for
// diagnostics and tests. Any thread may read them.
#pragma once

#include "dinput.h"

struct DirectInputCreateRequest
{
    HINSTANCE m_Instance;
    DWORD m_Version;
    IID m_Interface;
    bool m_HasOutput; // ppvOut was given
    bool m_HasOuter;  // an aggregating object was given
    HRESULT m_Result;
};

// DirectInput8Create calls since the program started.
DWORD GetDirectInputCreateCount();

// The latest call; false (request untouched) before the first.
bool GetLastDirectInputCreateRequest(DirectInputCreateRequest& request);
