// Counting semaphore over the platform's semaphore, built with an initial and
// a maximum count. Keeps the number of units taken through it; its hold count
// is 1 while every unit is taken. Any thread may wait or release.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/thread/LockBase.h"

#include <atomic>

namespace Vimble
{
class Semaphore : public LockBase
{
public:
    Semaphore(S32 initialCount, S32 maximumCount);
    ~Semaphore();

    void Wait();
    bool TryWait();
    void Release();

    S32 GetTakenCount() const { return m_TakenCount.load(std::memory_order_relaxed); }
    S32 GetMaximumCount() const { return m_MaximumCount; }

private:
    void CountTaken();

    Platform::SemaphoreStorage m_Storage;
    Platform::SemaphoreHandle m_Handle;
    std::atomic<S32> m_TakenCount{0};
    S32 m_MaximumCount;
};
} // namespace Vimble
