#include "vimble/core/FatalBreak.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"

#include <atomic>

namespace Vimble
{
namespace
{
// The fatal-break flag: the kernel id of the reporting thread, 0 when none.
std::atomic<U32> g_FatalBreakOwner{0};
} // namespace

void FatalBreak(const char* condition, const char* message, const char* file, U32 line)
{
    const U32 self = Platform::CurrentThreadId();
    if (g_FatalBreakOwner.load(std::memory_order_relaxed) == self)
    {
        ReportAssert(condition, message, file, line, 0);
        return;
    }
    U32 free = 0;
    while (!g_FatalBreakOwner.compare_exchange_weak(free, self, std::memory_order_acquire, std::memory_order_relaxed))
    {
        free = 0;
        Platform::YieldProcessor();
    }
    ReportAssert(condition, message, file, line, 0);
    g_FatalBreakOwner.store(0, std::memory_order_release);
}
} // namespace Vimble
