#include "vimble/thread/CriticalSection.h"

#include "vimble/core/Assert.h"
#include "vimble/thread/LockContention.h"

namespace Vimble
{
CriticalSection::CriticalSection(S32 spinCount)
    : m_Storage{}
    , m_Handle(Platform::InitializeCriticalSection(m_Storage,
                                                   spinCount == -1 ? DefaultSpinCount : static_cast<U32>(spinCount)))
{
    VIMBLE_ASSERT(m_Handle);
}

CriticalSection::~CriticalSection()
{
    Platform::DeleteCriticalSection(m_Handle);
}

void CriticalSection::Lock()
{
    if (!Platform::TryEnterCriticalSection(m_Handle))
    {
        OnLockContention();
        Platform::EnterCriticalSection(m_Handle);
    }
    AddHold();
}

void CriticalSection::Unlock()
{
    RemoveHold();
    const bool left = Platform::LeaveCriticalSection(m_Handle);
    if (!left)
    {
        // Not held by the caller: the lock stays as it was.
        AddHold();
        VIMBLE_ASSERT_MSG(left, "CriticalSection unlocked by a thread that does not hold it");
    }
}

bool CriticalSection::TryLock()
{
    if (!Platform::TryEnterCriticalSection(m_Handle))
        return false;
    AddHold();
    return true;
}

U32 CriticalSection::GetSpinCount() const
{
    return Platform::GetCriticalSectionSpinCount(m_Handle);
}
} // namespace Vimble
