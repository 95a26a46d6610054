// Fatal programming and configuration errors (a second lock-free node
// dispenser, a node freed while still linked, pre-allocated nodes run out, a
// broken MBuf chain): reported one at a time under the fatal-break flag through
// the assertion handler, which stops in the debugger by default. The failed
// operation never goes on. Callable from any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// Reports through ReportAssert while holding the fatal-break flag: a thread
// that finds another one reporting waits until that report is done. The
// reporting thread may report again from inside its handler.
void FatalBreak(const char* condition, const char* message, const char* file, U32 line);
} // namespace Vimble

// Checks a condition whose failure is fatal and yields whether it held, so the
// caller can refuse the operation: if (!VIMBLE_VERIFY_FATAL(node, "...")) return;
#define VIMBLE_VERIFY_FATAL(cond, msg)                                                                                 \
    (static_cast<bool>(cond)                                                                                           \
         ? true                                                                                                        \
         : (::Vimble::FatalBreak(#cond, (msg), __FILE__, static_cast<::Vimble::U32>(__LINE__)), false))
