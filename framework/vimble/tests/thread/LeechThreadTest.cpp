#include "vimble/thread/LeechThread.h"

#include "support/ConsoleCapture.h"
#include "support/ThreadSystemScope.h"
#include "vimble/core/System.h"
#include "vimble/thread/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using Vimble::LeechThread;
using Vimble::U32;
using VimbleTest::ThreadSystemScope;

TEST(LeechThreadTest, AdoptsTheCallingThreadUntilDestroyed)
{
    ThreadSystemScope threads;
    const U32 storagesBefore = threads.Tls().GetStorageCount();
    {
        LeechThread leech;
        EXPECT_EQ(leech.GetThreadId(), Vimble::GetCurrentThreadId());
        EXPECT_TRUE(leech.IsRunning());
        EXPECT_STREQ(leech.GetName(), "Vimble::LeechThread");
        EXPECT_EQ(leech.GetAffinity(), Vimble::Platform::GetCurrentThreadAffinity());
        EXPECT_EQ(threads.Registry().GetCurrentThread(), &leech);
        EXPECT_EQ(threads.Tls().GetLocalStorage(), &leech);

        VimbleTest::ConsoleCapture console;
        EXPECT_FALSE(leech.Start());
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].m_Text,
                  "[Vimble::Thread] ERROR: Start called for a thread already running or initializing.\n");
    }
    EXPECT_EQ(threads.Tls().GetStorageCount(), storagesBefore);
    EXPECT_EQ(threads.Registry().GetCurrentThread(), nullptr);
}

TEST(LeechThreadTest, AnAdoptedThreadCanBePausedAndResumedFromAnother)
{
    ThreadSystemScope threads;
    std::optional<LeechThread>* adopted = nullptr;
    Vimble::Event ready;
    Vimble::Event finish;
    Vimble::Event controlled;
    bool finished = false;
    std::thread other(
        [&]
        {
            std::optional<LeechThread> leech(std::in_place);
            adopted = &leech;
            ready.Set();
            finish.Wait();
            finished = true;
            // The leech outlives the calls made on it.
            controlled.Wait();
            leech.reset();
        });
    ready.Wait();
    LeechThread& leech = **adopted;
    EXPECT_EQ(threads.Registry().GetThread(leech.GetThreadId()), &leech);

    ASSERT_TRUE(leech.Pause());
    EXPECT_TRUE(leech.IsPaused());
    finish.Set();
    EXPECT_TRUE(leech.Resume(false));
    EXPECT_TRUE(leech.IsRunning());
    controlled.Set();
    other.join();
    EXPECT_TRUE(finished);
}
