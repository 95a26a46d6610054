#include "vimble/thread/LockContention.h"

#include <atomic>

namespace Vimble
{
namespace
{
std::atomic<LockContentionHook> g_LockContentionHook{nullptr};
}

void OnLockContention()
{
    if (const LockContentionHook hook = g_LockContentionHook.load(std::memory_order_acquire))
        hook();
}

LockContentionHook SetLockContentionHook(LockContentionHook hook)
{
    return g_LockContentionHook.exchange(hook, std::memory_order_acq_rel);
}
} // namespace Vimble
