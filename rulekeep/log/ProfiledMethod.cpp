#include "rulekeep/log/ProfiledMethod.h"

#include "rulekeep/dllsupport/QuillProfileCallback.h"
#include "vimble/math/Hash.h"

QuillProfileCallback* ProfiledMethod::ms_pProfileCallback = nullptr;

ProfiledMethod::ProfiledMethod(const char* name)
    : m_Id(Vimble::StringCrc32(name))
{
    GetProfileCallback()->RegisterMethod(m_Id, name);
}

QuillProfileCallback* ProfiledMethod::GetProfileCallback()
{
    static QuillProfileCallback s_DefaultCallback;
    return ms_pProfileCallback ? ms_pProfileCallback : &s_DefaultCallback;
}

void ProfiledMethod::SetProfileCallback(QuillProfileCallback* callback)
{
    ms_pProfileCallback = callback;
}
