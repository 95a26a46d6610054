// The contention hook: every lock and wait of the framework calls
// OnLockContention just before it has to block. It does nothing unless a hook
// is installed (profilers and tests install one). Callable from any thread.
#pragma once

namespace Vimble
{
using LockContentionHook = void (*)();

void OnLockContention();

// Installs hook (null for none) and returns the previous one.
LockContentionHook SetLockContentionHook(LockContentionHook hook);
} // namespace Vimble
