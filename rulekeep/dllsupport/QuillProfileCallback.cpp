#include "rulekeep/dllsupport/QuillProfileCallback.h"

void QuillProfileCallback::RegisterMethod(Vimble::U32, const char*) {}

void QuillProfileCallback::EnterMethod(Vimble::U32) {}

void QuillProfileCallback::LeaveMethod(Vimble::U32) {}
