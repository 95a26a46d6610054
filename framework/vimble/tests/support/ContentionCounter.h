// Test helper: installs a lock-contention hook that counts its calls (from
// any thread) and restores the previous hook when it goes.
#pragma once

#include "vimble/thread/LockContention.h"

#include <atomic>

namespace VimbleTest
{
class ContentionCounter
{
public:
    ContentionCounter();
    ~ContentionCounter();
    ContentionCounter(const ContentionCounter&) = delete;
    ContentionCounter& operator=(const ContentionCounter&) = delete;

    int Count() const;

private:
    static void OnContention();

    Vimble::LockContentionHook m_Previous;
};
} // namespace VimbleTest
