// Test helper: a framework thread whose body runs an optional function and
// then holds until the test releases it, so that a test can look at and
// control the thread while its body runs. Release before Start for a body
// that ends at once.
#pragma once

#include "vimble/thread/Event.h"
#include "vimble/thread/Thread.h"

#include <atomic>
#include <functional>

namespace VimbleTest
{
class HeldThread : public Vimble::Thread
{
public:
    HeldThread() = default;
    explicit HeldThread(std::function<void()> body);
    // Releases the body and waits for a running thread; a paused one is left
    // to Thread's destructor.
    ~HeldThread() override;

    void Run() override;

    // Waits until the body holds, its function done.
    void WaitUntilHeld() { m_Held.Wait(); }
    void Release() { m_Release.Set(); }
    bool HasRunItsBody() const { return m_Ran.load(); }

private:
    std::function<void()> m_Body;
    Vimble::Event m_Held;
    Vimble::Event m_Release;
    std::atomic<bool> m_Ran{false};
};
} // namespace VimbleTest
