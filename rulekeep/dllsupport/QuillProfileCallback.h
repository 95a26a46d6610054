// The host's timing hook: each profile point of the library is registered once
// by id (the CRC-32 of its name) and reports every entry and exit. The host
// implements it and registers it with Quill_RegisterProfilerCallback; the
// library's own bodies do nothing. Called on the thread that calls the library.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API QuillProfileCallback
{
public:
    virtual void RegisterMethod(Vimble::U32 id, const char* name);
    virtual void EnterMethod(Vimble::U32 id);
    virtual void LeaveMethod(Vimble::U32 id);
};
