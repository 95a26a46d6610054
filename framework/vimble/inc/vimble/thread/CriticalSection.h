// Recursive lock over the platform's critical section, which spins a while
// before it blocks. Guards the framework's shared structures (console
// callbacks, random generators, ...); usable by any thread once constructed.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/thread/LockBase.h"

namespace Vimble
{
class CriticalSection : public LockBase
{
public:
    static constexpr U32 DefaultSpinCount = 4096;

    // spinCount: -1 for DefaultSpinCount, 0 for no spinning, else the count.
    explicit CriticalSection(S32 spinCount = -1);
    ~CriticalSection();

    void Lock();
    void Unlock();
    bool TryLock();

    U32 GetSpinCount() const;

private:
    Platform::CriticalSectionStorage m_Storage;
    Platform::CriticalSectionHandle m_Handle;
};
} // namespace Vimble
