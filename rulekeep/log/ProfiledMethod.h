// Profile points: a profiled function keeps one function-local ProfiledMethod
// whose id, the CRC-32 of the point's name, is registered once with the current
// profile callback; a ProfiledMethodScope reports each entry and exit. The
// current callback is the host's, or while none is registered the library's
// own, which does nothing. Used on the thread that calls the library.
#pragma once

#include "vimble/core/Types.h"

class QuillProfileCallback;

class ProfiledMethod
{
public:
    // Registers the point with the current callback.
    explicit ProfiledMethod(const char* name);

    Vimble::U32 GetId() const { return m_Id; }

    // The registered callback, or the library's own; never null.
    static QuillProfileCallback* GetProfileCallback();
    // Null returns to the library's own callback.
    static void SetProfileCallback(QuillProfileCallback* callback);

private:
    Vimble::U32 m_Id;

    static QuillProfileCallback* ms_pProfileCallback;
};

// Opens the profile point name for the rest of the enclosing block; the point
// is set up the first time the block runs.
#define QUILL_PROFILE_POINT(name)                                                                                      \
    static const ProfiledMethod s_ProfiledMethod(name);                                                                \
    const ProfiledMethodScope profiledMethodScope(s_ProfiledMethod)
