#include "vimble/core/System.h"

#include "vimble/core/Platform.h"

namespace Vimble
{
bool YieldThread()
{
    return Platform::SwitchToThread();
}

U32 GetCurrentThreadId()
{
    return Platform::CurrentThreadId();
}
} // namespace Vimble
