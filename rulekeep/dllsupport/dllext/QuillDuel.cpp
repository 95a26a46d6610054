#include "rulekeep/dllsupport/dllext/QuillDuel.h"

#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/quill/Quill.h"

void Quill_ShutDown()
{
    QUILL_PROFILE_POINT("Quill_ShutDown");
    Quill::ShutDown();
}
