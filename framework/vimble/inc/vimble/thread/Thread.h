// A framework worker thread: derive, override Run and Start it. The thread
// is created suspended, gets its affinity, priority and name, then runs: it
// registers with the thread registry, signals its started event, runs the
// body, unregisters and signals its stopped event. Pause and Resume count
// like the system's suspend and resume. Owned by its creator; control calls
// come from other threads (a thread cannot pause itself).
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/thread/ThreadBase.h"

namespace Vimble
{
class Thread : public ThreadBase
{
public:
    Thread() = default;
    // With stop on destruction set, waits for the thread to end (a paused
    // thread is resumed for that); a thread that has not stopped is reported.
    ~Thread() override;

    using ThreadBase::Start;

    // Prints an error and answers false unless the thread is stopped.
    bool Start() override;
    bool Pause() override;
    bool Resume(bool forceResume) override;
    // True when there is no thread or it ended within the time.
    bool WaitForExit(U32 milliseconds) override;

protected:
    bool ApplyAffinity() override;
    void ApplyPriority() override;
    void ApplyPriorityBoost() override;
    void ApplyName() override;

    Platform::ThreadHandle m_handle = nullptr;

private:
    static U32 ThreadEntry(void* argument);
    // Resumes the suspended thread until it runs; false when the platform fails.
    bool ResumeFully();
};
} // namespace Vimble
