#include "vimble/thread/Thread.h"

#include "support/ConsoleCapture.h"
#include "support/HeldThread.h"
#include "support/RecordingAssertHandler.h"
#include "support/ThreadSystemScope.h"
#include "vimble/core/Config.h"
#include "vimble/core/Error.h"
#include "vimble/core/System.h"

#include <gtest/gtest.h>

#include <memory>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

using Vimble::Error;
using Vimble::S32;
using Vimble::Thread;
using Vimble::ThreadRegistry;
using Vimble::TlsValue;
using Vimble::U32;
using VimbleTest::ConsoleCapture;
using VimbleTest::HeldThread;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::ThreadSystemScope;

namespace
{
constexpr U32 ERROR_CHANNEL = 0x2000008;

const char* const START_ERROR = "[Vimble::Thread] ERROR: Start called for a thread already running or initializing.\n";
const char* const PAUSE_ERROR = "[Vimble::Thread] ERROR: Trying to pause a non-running thread.\n";
const char* const RESUME_ERROR = "[Vimble::Thread] ERROR: Resume called when thread not paused.\n";

// The captured texts, each with its channel.
std::vector<std::pair<U32, std::string>> Printed(const ConsoleCapture& console)
{
    std::vector<std::pair<U32, std::string>> printed;
    for (const VimbleTest::ConsoleLine& line : console.Lines())
        printed.emplace_back(line.m_Channel, line.m_Text);
    return printed;
}

std::vector<std::pair<U32, std::string>> Errors(std::initializer_list<const char*> texts)
{
    std::vector<std::pair<U32, std::string>> errors;
    for (const char* text : texts)
        errors.emplace_back(ERROR_CHANNEL, text);
    return errors;
}

// The name the system shows for the calling thread.
std::string SystemThreadName()
{
    char name[16] = {};
    ::pthread_getname_np(::pthread_self(), name, sizeof name);
    return name;
}

int NiceOfThread(U32 threadId)
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(threadId));
}

// The processors 0-31 the thread may run on.
U32 AffinityOfThread(U32 threadId)
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (::sched_getaffinity(static_cast<pid_t>(threadId), sizeof processors, &processors) != 0)
        return 0;
    U32 mask = 0;
    for (U32 processor = 0; processor < 32; ++processor)
        mask |= CPU_ISSET(processor, &processors) ? 1u << processor : 0u;
    return mask;
}

// The lowest processor the test may run on, as a mask.
U32 FirstAllowedProcessor()
{
    const U32 allowed = Vimble::Platform::GetCurrentThreadAffinity();
    return allowed & (~allowed + 1u);
}

class ThreadTest : public ::testing::Test
{
protected:
    ThreadSystemScope m_Threads;
};
} // namespace

TEST_F(ThreadTest, StartRunsTheBodyOnANewRegisteredThread)
{
    U32 bodyThreadId = 0;
    Thread* registered = nullptr;
    bool runningInBody = false;
    HeldThread thread(
        [&]
        {
            bodyThreadId = Vimble::GetCurrentThreadId();
            registered = m_Threads.Registry().GetCurrentThread();
            runningInBody = thread.IsRunning();
        });
    EXPECT_TRUE(thread.IsStopped());
    EXPECT_EQ(thread.GetStackSize(), 65536u);

    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.WaitUntilStarted(Vimble::Platform::InfiniteWait));
    thread.WaitUntilHeld();
    EXPECT_EQ(bodyThreadId, thread.GetThreadId());
    EXPECT_NE(bodyThreadId, Vimble::GetCurrentThreadId());
    EXPECT_EQ(registered, &thread);
    EXPECT_TRUE(runningInBody);
    EXPECT_EQ(m_Threads.Registry().GetThread(bodyThreadId), &thread);
    EXPECT_FALSE(thread.Wait(1));

    thread.Release();
    EXPECT_TRUE(thread.Wait(0));
    EXPECT_TRUE(thread.IsStopped());
    EXPECT_EQ(m_Threads.Registry().GetThread(bodyThreadId), nullptr);
    EXPECT_EQ(m_Threads.Tls().GetStorageCount(), 0u);
}

TEST_F(ThreadTest, ASecondStartPrintsTheStartErrorAndTheThreadRunsOn)
{
    HeldThread thread;
    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    {
        ConsoleCapture console;
        EXPECT_FALSE(thread.Start());
        EXPECT_EQ(Printed(console), Errors({START_ERROR}));
    }
    EXPECT_TRUE(thread.IsRunning());
    thread.Release();
    EXPECT_TRUE(thread.Wait(0));
}

TEST_F(ThreadTest, ResumeCountsPausesUnlessForced)
{
    struct Case
    {
        U32 pauses;
        std::vector<bool> forced;  // one Resume per entry
        std::vector<bool> answers; // of those Resumes
        std::vector<bool> stillPaused;
    };
    const Case cases[] = {
        {1, {false}, {true}, {false}},
        {2, {false, false}, {false, true}, {true, false}},
        {3, {false, true}, {false, true}, {true, false}},
        {3, {true}, {true}, {false}},
    };
    HeldThread thread;
    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    ConsoleCapture console;
    for (const Case& c : cases)
    {
        for (U32 i = 0; i < c.pauses; ++i)
            EXPECT_TRUE(thread.Pause());
        EXPECT_TRUE(thread.IsPaused());
        for (size_t i = 0; i < c.forced.size(); ++i)
        {
            EXPECT_EQ(thread.Resume(c.forced[i]), c.answers[i]) << c.pauses << " pauses, resume " << i;
            EXPECT_EQ(thread.IsPaused(), c.stillPaused[i]) << c.pauses << " pauses, resume " << i;
        }
        EXPECT_TRUE(thread.IsRunning());
    }
    EXPECT_TRUE(console.Lines().empty());

    // Resuming a running thread is an error; the thread keeps running.
    EXPECT_FALSE(thread.Resume(false));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(Printed(console), Errors({RESUME_ERROR}));
    thread.Release();
    EXPECT_TRUE(thread.Wait(0));
}

TEST_F(ThreadTest, APausedThreadDoesNotEndUntilResumed)
{
    HeldThread thread;
    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    ASSERT_TRUE(thread.Pause());
    thread.Release();
    EXPECT_FALSE(thread.Wait(20));
    EXPECT_TRUE(thread.Resume(false));
    EXPECT_TRUE(thread.Wait(0));
}

TEST_F(ThreadTest, ControlCallsOnAStoppedThreadPrintErrorsAndAnswerFalse)
{
    HeldThread thread;
    thread.Release();
    for (const char* moment : {"never started", "ended"})
    {
        ConsoleCapture console;
        EXPECT_FALSE(thread.Pause()) << moment;
        EXPECT_FALSE(thread.Resume(false)) << moment;
        EXPECT_FALSE(thread.Resume(true)) << moment;
        EXPECT_TRUE(thread.Wait(0)) << moment;
        EXPECT_TRUE(thread.IsStopped()) << moment;
        EXPECT_EQ(Printed(console), Errors({PAUSE_ERROR, RESUME_ERROR, RESUME_ERROR})) << moment;

        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(thread.Wait(0));
    }
}

TEST_F(ThreadTest, AffinityIsKeptForTheNextStartAndAppliedToARunningThread)
{
    HeldThread thread([&] {});
    EXPECT_EQ(thread.GetAffinity(), Thread::NO_AFFINITY);
    EXPECT_FALSE(thread.SetAffinity(0));
    EXPECT_EQ(thread.GetAffinity(), Thread::NO_AFFINITY);
    // Stopped: refused for now, applied at start.
    const U32 first = FirstAllowedProcessor();
    EXPECT_FALSE(thread.SetAffinity(first));
    EXPECT_EQ(thread.GetAffinity(), first);

    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    EXPECT_EQ(AffinityOfThread(thread.GetThreadId()), first);
    const U32 all = thread.GetAllProcessorsMask();
    EXPECT_TRUE(thread.SetAffinity(all));
    EXPECT_EQ(AffinityOfThread(thread.GetThreadId()), all & Vimble::Platform::GetCurrentThreadAffinity());
    thread.Release();
    EXPECT_TRUE(thread.Wait(0));
}

TEST_F(ThreadTest, StartWithSettingsStoresThemAndStopsTheThreadOnDestruction)
{
    int niceAtStart = 0;
    U32 affinityAtStart = 0;
    auto thread = std::make_unique<HeldThread>(
        [&]
        {
            niceAtStart = NiceOfThread(Vimble::GetCurrentThreadId());
            affinityAtStart = AffinityOfThread(Vimble::GetCurrentThreadId());
        });
    const U32 first = FirstAllowedProcessor();
    ASSERT_TRUE(thread->Start(-1, 131072, first));
    thread->WaitUntilHeld();
    EXPECT_EQ(thread->GetPriority(), -1);
    EXPECT_EQ(thread->GetStackSize(), 131072u);
    EXPECT_EQ(thread->GetAffinity(), first);
    EXPECT_TRUE(thread->GetStopOnDestruction());
    EXPECT_EQ(niceAtStart, 5);
    EXPECT_EQ(affinityAtStart, first);

    thread->SetPriority(-2);
    EXPECT_EQ(NiceOfThread(thread->GetThreadId()), 10);

    // A stack size of 0 keeps the one stored.
    thread->Release();
    ASSERT_TRUE(thread->Wait(0));
    ASSERT_TRUE(thread->Start(0, 0));
    EXPECT_EQ(thread->GetStackSize(), 131072u);
    thread.reset();
}

TEST_F(ThreadTest, BlockUntilStoppedWaitsForTheStoppedEventAndTheSystemThread)
{
    HeldThread thread;
    EXPECT_TRUE(thread.BlockUntilStopped(0));
    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    EXPECT_FALSE(thread.BlockUntilStopped(1));
    thread.Release();
    EXPECT_TRUE(thread.BlockUntilStopped(Vimble::Platform::InfiniteWait));
    EXPECT_FALSE(Vimble::IsThreadAlive(thread.GetThreadId()));
    EXPECT_TRUE(thread.IsStopped());
}

TEST_F(ThreadTest, TheNameKeeps63CharactersAndTheSystemShowsItsFirst15)
{
    struct Case
    {
        std::string name;
        std::string kept;
        std::string shown;
    };
    const Case cases[] = {
        {"Vimble::GenericLoggerWriter", "Vimble::GenericLoggerWriter", "Vimble::Generic"},
        {std::string(80, 'n'), std::string(63, 'n'), std::string(15, 'n')},
        {"Short", "Short", "Short"},
    };
    for (const Case& c : cases)
    {
        std::string shownAtStart;
        std::string shownAfterRename;
        HeldThread thread([&] { shownAtStart = SystemThreadName(); });
        thread.SetName(c.name.c_str());
        EXPECT_EQ(thread.GetName(), c.kept);
        ASSERT_TRUE(thread.Start());
        thread.WaitUntilHeld();
        EXPECT_EQ(shownAtStart, c.shown);

        thread.SetName("Renamed");
        char shown[16] = {};
        const std::string path = "/proc/self/task/" + std::to_string(thread.GetThreadId()) + "/comm";
        if (FILE* file = std::fopen(path.c_str(), "r"))
        {
            std::fgets(shown, sizeof shown, file);
            std::fclose(file);
        }
        EXPECT_EQ(std::string(shown), "Renamed\n");
        thread.Release();
        EXPECT_TRUE(thread.Wait(0));
    }
}

TEST_F(ThreadTest, WithoutThreadNamingTheSystemNameIsLeftAlone)
{
    Vimble::Config& config = *Vimble::GetConfig();
    const S32 naming = config.m_ThreadNaming;
    config.m_ThreadNaming = Vimble::VIMBLE_CFG_OFF;
    const std::string inherited = SystemThreadName();
    std::string shown;
    HeldThread thread([&] { shown = SystemThreadName(); });
    thread.SetName("Unannounced");
    thread.Release();
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.Wait(0));
    config.m_ThreadNaming = naming;
    EXPECT_EQ(shown, inherited);
}

TEST_F(ThreadTest, ThreadsOneAfterAnotherLeaveNoStaleStorage)
{
    const U32 slot = static_cast<U32>(m_Threads.Tls().AllocSlot());
    Error::Set(Error::Conflict);
    const U32 storagesBefore = m_Threads.Tls().GetStorageCount();
    U32 registered = 0;
    U32 unregistering = 0;
    struct Counter
    {
        static U32 Count(S32, Thread*, void* count)
        {
            ++*static_cast<U32*>(count);
            return 0;
        }
    };
    m_Threads.Registry().AddSink(ThreadRegistry::EVENT_THREAD_REGISTERED, &Counter::Count, &registered);
    m_Threads.Registry().AddSink(ThreadRegistry::EVENT_THREAD_UNREGISTERING, &Counter::Count, &unregistering);

    for (U32 i = 0; i < 300; ++i)
    {
        TlsValue slotAtStart = 1;
        U32 errorAtStart = Error::Unknown;
        auto thread = std::make_unique<HeldThread>(
            [&, i]
            {
                slotAtStart = m_Threads.Tls().GetValue(slot);
                errorAtStart = Error::Get();
                m_Threads.Tls().SetValue(slot, i + 1);
                Error::Set(Error::TimeOut);
            });
        thread->Release();
        ASSERT_TRUE(thread->Start());
        ASSERT_TRUE(thread->Wait(0));
        ASSERT_EQ(slotAtStart, 0u) << "thread " << i;
        ASSERT_EQ(errorAtStart, U32{Error::Ok}) << "thread " << i;
        ASSERT_EQ(m_Threads.Tls().GetStorageCount(), storagesBefore) << "thread " << i;
    }
    EXPECT_EQ(registered, 300u);
    EXPECT_EQ(unregistering, 300u);
    EXPECT_EQ(m_Threads.Tls().GetFreeRecordCount(), Vimble::Tls::POOL_SIZE - storagesBefore);
    EXPECT_EQ(m_Threads.Registry().GetCurrentThread(), nullptr);
    EXPECT_EQ(Error::Get(), U32{Error::Conflict});
}

TEST_F(ThreadTest, ARestartedThreadStartsWithClearedSlots)
{
    const U32 slot = static_cast<U32>(m_Threads.Tls().AllocSlot());
    std::vector<TlsValue> seen;
    HeldThread thread(
        [&]
        {
            seen.push_back(m_Threads.Tls().GetValue(slot));
            m_Threads.Tls().SetValue(slot, 5);
        });
    thread.Release();
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_TRUE(thread.Start());
        EXPECT_TRUE(thread.WaitUntilStarted(Vimble::Platform::InfiniteWait));
        ASSERT_TRUE(thread.Wait(0));
    }
    EXPECT_EQ(seen, (std::vector<TlsValue>{0, 0}));
}

TEST_F(ThreadTest, DestroyedBeforeItsBodyBeganTheThreadReportsAndSkipsTheBody)
{
    // The thread is caught registering, before it looks at its state, and
    // paused there; the destructor then asks it to stop and resumes it.
    struct Catch
    {
        Vimble::Event m_Reached;
        Vimble::Event m_Go;

        static U32 OnRegistered(S32, Thread*, void* self)
        {
            auto* const catcher = static_cast<Catch*>(self);
            catcher->m_Reached.Set();
            catcher->m_Go.Wait();
            return 0;
        }
    } catcher;
    m_Threads.Registry().AddSink(ThreadRegistry::EVENT_THREAD_REGISTERED, &Catch::OnRegistered, &catcher);

    bool bodyRan = false;
    auto thread = std::make_unique<HeldThread>([&] { bodyRan = true; });
    ASSERT_TRUE(thread->Start(0, 0));
    catcher.m_Reached.Wait();
    ASSERT_TRUE(thread->Pause());
    catcher.m_Go.Set();

    RecordingAssertHandler recorder;
    thread.reset();
    EXPECT_FALSE(bodyRan);
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              std::vector<std::string>{
                  " / Your Thread destructor was called before waiting for StopEvent (using BlockUntilStopped)."});
    EXPECT_EQ(m_Threads.Tls().GetStorageCount(), 0u);
}

TEST_F(ThreadTest, AThreadCannotPauseOrResumeItself)
{
    bool paused = true;
    bool resumed = true;
    RecordingAssertHandler recorder;
    HeldThread thread(
        [&]
        {
            paused = thread.Pause();
            resumed = thread.Resume(true);
        });
    thread.Release();
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.Wait(0));
    EXPECT_FALSE(paused);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"GetCurrentThreadId() != m_ThreadId / A thread cannot pause itself",
                                        "GetCurrentThreadId() != m_ThreadId / "}));
}
