#include "vimble/container/VimbleNoMemContainerInterface.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"

namespace Vimble
{
void VimbleNoMemContainerInterface::Assert(bool condition, const char* message)
{
    if (condition)
        return;
    ReportAssert("cond", message ? message : "", File, AssertLine, 0);
    if (message && Trace::IsChannelEnabled(Channel::Critical))
        ConsolePrintf(Channel::ClassTagged | Channel::Critical,
                      "[Vimble::VimbleNoMemContainerInterface] CRITICAL: Container Assert: %s\n", message);
}
} // namespace Vimble
