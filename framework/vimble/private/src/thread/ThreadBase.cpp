#include "vimble/thread/ThreadBase.h"

#include "vimble/core/Config.h"
#include "vimble/core/CpuInfo.h"
#include "vimble/core/System.h"

namespace Vimble
{
ThreadBase::ThreadBase()
    : m_StartedEvent(false, false)
    , m_StoppedEvent(false, false)
    , m_StackSize(static_cast<U32>(GetConfig()->m_ThreadStackSize))
{
}

ThreadBase::~ThreadBase() = default;

U32 ThreadBase::GetAllProcessorsMask() const
{
    const U32 count = GetCpuInfo().m_AffinityProcessorCount;
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
}

bool ThreadBase::WaitUntilStarted(U32 milliseconds)
{
    return m_StartedEvent.Wait(milliseconds);
}

bool ThreadBase::WaitForExit(U32 milliseconds)
{
    return BlockUntilStopped(milliseconds);
}

bool ThreadBase::WaitForOsThread(U32)
{
    return false;
}

bool ThreadBase::Start(S32 priority, U32 stackSize)
{
    m_StopOnDestruction = true;
    m_Priority = priority;
    if (stackSize != 0)
        m_StackSize = stackSize;
    return Start();
}

bool ThreadBase::Start(S32 priority, U32 stackSize, U32 affinity)
{
    m_AffinityMask = affinity;
    return Start(priority, stackSize);
}

bool ThreadBase::Wait(U32 milliseconds)
{
    return WaitForExit(milliseconds == 0 ? Platform::InfiniteWait : milliseconds);
}

bool ThreadBase::BlockUntilStopped(U32 milliseconds)
{
    if (!IsThreadAlive(GetTid()))
        return true;
    if (!m_StoppedEvent.Wait(milliseconds))
        return false;
    WaitForOsThread(Platform::InfiniteWait);
    while (IsThreadAlive(GetTid()))
        YieldThread();
    return true;
}

void ThreadBase::SetPriority(S32 priority)
{
    m_Priority = priority;
    if (!IsStopped())
        ApplyPriority();
}

bool ThreadBase::SetAffinity(U32 mask)
{
    if ((mask & GetAllProcessorsMask()) == 0)
        return false;
    m_AffinityMask = mask;
    if (IsStopped())
        return false;
    return ApplyAffinity();
}

void ThreadBase::SetName(const char* name)
{
    U32 length = 0;
    for (; name != nullptr && name[length] != '\0' && length < NAME_SIZE - 1; ++length)
        m_Name[length] = name[length];
    m_Name[length] = '\0';
    if (!IsStopped())
        ApplyName();
}

U32 ThreadBase::SetStateUnlessStopped(U32 state)
{
    U32 found = m_State.load(std::memory_order_acquire);
    while (found != STATE_STOPPED && !m_State.compare_exchange_weak(found, state, std::memory_order_acq_rel))
    {
    }
    return found;
}

bool ThreadBase::EnterRunningState()
{
    U32 found = m_State.load(std::memory_order_acquire);
    while (found != STATE_STOP_REQUESTED &&
           !m_State.compare_exchange_weak(found, STATE_RUNNING, std::memory_order_acq_rel))
    {
    }
    return found != STATE_STOP_REQUESTED;
}
} // namespace Vimble
