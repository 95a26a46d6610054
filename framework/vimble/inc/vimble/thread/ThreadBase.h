// Base of the framework's named threads: the thread's own storage record (it
// derives from LocalStorage, whose thread id is the thread's), its state, its
// name, the started and stopped events and the settings applied at start
// (priority, affinity, stack size, priority boost, stop on destruction). The
// operating-system side (Start, Pause, Resume, the Apply hooks) is Thread's.
// Any thread may call it: the control lock serialises Start, Pause and
// Resume; the state changes by compare-and-exchange, so that a thread paused
// anywhere never holds a lock its controller needs.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/thread/Event.h"
#include "vimble/thread/LocalStorage.h"
#include "vimble/thread/SpinLock.h"

#include <atomic>

namespace Vimble
{
class ThreadBase : public LocalStorage
{
public:
    enum State : U32
    {
        STATE_STOPPED = 0,
        STATE_RUNNING = 2,
        STATE_STARTING_OR_PAUSED = 3,
        STATE_STOP_REQUESTED = 4, // by the destructor
    };

    static constexpr U32 NAME_SIZE = 64;
    static constexpr U32 NO_AFFINITY = 0xFFFFFFFFu;
    static constexpr S32 PRIORITY_NORMAL = 0;

    ThreadBase();
    virtual ~ThreadBase();
    ThreadBase(const ThreadBase&) = delete;
    ThreadBase& operator=(const ThreadBase&) = delete;

    // False when the thread was not running or paused (reported).
    virtual bool Pause() = 0;
    // False when the thread was not paused, or stays suspended because it
    // was paused more often than resumed; forceResume lifts every pause.
    virtual bool Resume(bool forceResume) = 0;
    // One bit per processor of the machine (at most 32).
    virtual U32 GetAllProcessorsMask() const;
    virtual bool WaitUntilStarted(U32 milliseconds);
    // Waits for the thread to end (Platform::InfiniteWait: no limit); true
    // when it did. This base waits through BlockUntilStopped.
    virtual bool WaitForExit(U32 milliseconds);
    // The thread's body.
    virtual void Run() = 0;
    virtual bool WaitForOsThread(U32 milliseconds);
    virtual bool Start() = 0;

    // Marks the thread to be stopped and waited for by its destructor, stores
    // the priority, the affinity mask and, unless 0, the stack size, then starts.
    bool Start(S32 priority, U32 stackSize);
    bool Start(S32 priority, U32 stackSize, U32 affinity);

    // 0 waits without limit.
    bool Wait(U32 milliseconds);
    // True at once when no thread of this id is alive; otherwise waits for
    // the stopped event and then for the operating-system thread to go.
    bool BlockUntilStopped(U32 milliseconds);

    bool IsStopped() const { return GetState() == STATE_STOPPED; }
    bool IsRunning() const { return GetState() == STATE_RUNNING; }
    bool IsPaused() const { return GetState() == STATE_STARTING_OR_PAUSED; }
    U32 GetState() const { return m_State.load(std::memory_order_acquire); }
    U32 GetThreadId() const { return GetTid(); }

    // Stored, and applied at once unless the thread is stopped.
    void SetPriority(S32 priority);
    S32 GetPriority() const { return m_Priority; }
    // A mask with no processor of the machine is refused. A stopped thread
    // keeps the mask for its next start and answers false; a live one
    // answers whether the mask was applied.
    bool SetAffinity(U32 mask);
    U32 GetAffinity() const { return m_AffinityMask; }
    // Keeps the first NAME_SIZE - 1 characters.
    void SetName(const char* name);
    const char* GetName() const { return m_Name; }

    // Settings for the next start.
    void SetStackSize(U32 stackSize) { m_StackSize = stackSize; }
    U32 GetStackSize() const { return m_StackSize; }
    void SetPriorityBoost(bool allowed) { m_PriorityBoost = allowed; }
    bool IsPriorityBoostAllowed() const { return m_PriorityBoost; }
    void SetStopOnDestruction(bool stop) { m_StopOnDestruction = stop; }
    bool GetStopOnDestruction() const { return m_StopOnDestruction; }

protected:
    // Settings given to the operating-system thread, in this order at start.
    virtual bool ApplyAffinity() { return true; }
    virtual void ApplyPriority() {}
    virtual void ApplyPriorityBoost() {}
    virtual void ApplyName() {}

    void SetState(U32 state) { m_State.store(state, std::memory_order_release); }
    // Sets state unless the thread is stopped; answers the state found.
    U32 SetStateUnlessStopped(U32 state);
    // The new thread's step into its body: running, unless the destructor
    // asked it to stop first (false).
    bool EnterRunningState();

    std::atomic<U32> m_State{STATE_STOPPED};
    SpinLock m_ControlLock;
    char m_Name[NAME_SIZE] = {};
    Event m_StartedEvent;
    Event m_StoppedEvent;
    S32 m_Priority = PRIORITY_NORMAL;
    U32 m_AffinityMask = NO_AFFINITY;
    U32 m_StackSize;
    bool m_PriorityBoost = true;
    bool m_StopOnDestruction = false;
};
} // namespace Vimble
