// Adopts the calling thread, which the framework did not start, as a
// Vimble::Thread: it joins the thread registry, reads as running and can be
// looked up like any framework thread. The engine adopts its main thread
// right after starting the framework. Built and destroyed on the adopted
// thread; Start is refused (the thread runs already).
#pragma once

#include "vimble/thread/Thread.h"

namespace Vimble
{
class LeechThread : public Thread
{
public:
    LeechThread();
    ~LeechThread() override;

    void Run() override {}
};
} // namespace Vimble
