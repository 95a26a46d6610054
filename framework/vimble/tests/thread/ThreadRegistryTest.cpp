#include "vimble/thread/ThreadRegistry.h"

#include "support/HeldThread.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/ThreadSystemScope.h"
#include "vimble/core/System.h"
#include "vimble/thread/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Vimble::Error;
using Vimble::LocalStorage;
using Vimble::S32;
using Vimble::Thread;
using Vimble::ThreadRegistry;
using Vimble::U32;
using VimbleTest::HeldThread;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::ThreadSystemScope;

namespace
{
struct RegistryEvent
{
    S32 m_Event;
    Thread* m_Thread;
    U32 m_RaisedOn;

    bool operator==(const RegistryEvent&) const = default;
};

struct RegistryEventLog
{
    std::vector<RegistryEvent> m_Events;

    static U32 OnEvent(S32 event, Thread* thread, void* self)
    {
        static_cast<RegistryEventLog*>(self)->m_Events.push_back({event, thread, Vimble::GetCurrentThreadId()});
        return 0;
    }
};

struct IdList
{
    std::vector<U32> m_Ids;

    void Add(U32 threadId) { m_Ids.push_back(threadId); }
};
} // namespace

TEST(ThreadRegistryTest, AThreadRegistersAndUnregistersItselfWithEventsOnItsOwnThread)
{
    ThreadSystemScope threads;
    ThreadRegistry& registry = threads.Registry();
    RegistryEventLog log;
    registry.AddSink(ThreadRegistry::EVENT_THREAD_REGISTERED, &RegistryEventLog::OnEvent, &log);
    registry.AddSink(ThreadRegistry::EVENT_THREAD_UNREGISTERING, &RegistryEventLog::OnEvent, &log);

    HeldThread thread;
    ASSERT_TRUE(thread.Start());
    thread.WaitUntilHeld();
    const U32 id = thread.GetThreadId();
    EXPECT_EQ(registry.GetThread(id), &thread);
    IdList listed;
    EXPECT_EQ(registry.ForEachThread(Vimble::Tls::ThreadIdVisitor(&listed, &IdList::Add)), 1u);
    EXPECT_EQ(listed.m_Ids, std::vector<U32>{id});
    U32 first = 0;
    EXPECT_TRUE(registry.GetThreadId(0, first));
    EXPECT_EQ(first, id);
    EXPECT_FALSE(registry.GetThreadId(1, first));

    thread.Release();
    ASSERT_TRUE(thread.Wait(0));
    EXPECT_EQ(registry.GetThread(id), nullptr);
    EXPECT_EQ(log.m_Events, (std::vector<RegistryEvent>{{ThreadRegistry::EVENT_THREAD_REGISTERED, &thread, id},
                                                        {ThreadRegistry::EVENT_THREAD_UNREGISTERING, &thread, id}}));
}

TEST(ThreadRegistryTest, ThreadsTheFrameworkDidNotStartHaveNoThreadObject)
{
    ThreadSystemScope threads;
    EXPECT_EQ(threads.Registry().GetCurrentThread(), nullptr);
    bool otherHasOne = true;
    std::thread other([&] { otherHasOne = threads.Registry().GetCurrentThread() != nullptr; });
    other.join();
    EXPECT_FALSE(otherHasOne);
}

TEST(ThreadRegistryTest, RegisterChecksItsArgumentsAndTheCallingThread)
{
    ThreadSystemScope threads;
    HeldThread thread;
    LocalStorage own;
    own.SetTid(Vimble::GetCurrentThreadId());
    LocalStorage foreign;
    foreign.SetTid(Vimble::GetCurrentThreadId() + 1);
    struct Case
    {
        Thread* thread;
        LocalStorage* storage;
        const char* report;
    };
    const Case cases[] = {
        {nullptr, &own, "pThread"},
        {&thread, nullptr, "pTls"},
        {&thread, &foreign, "System::GetTID() == pTls->GetTid()"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        threads.Registry().Register(c.thread, c.storage);
        EXPECT_EQ(recorder.Conditions(), std::vector<std::string>{c.report});
        EXPECT_EQ(threads.Tls().GetStorageCount(), 0u) << c.report;
    }
}

TEST(ThreadRegistryTest, ErrorCodesArePerThreadWhileTheRegistryLives)
{
    Error error;
    Vimble::Tls tls;
    VimbleTest::MemorySystemScope memory;
    Error::Set(Error::Conflict);
    {
        ThreadRegistry registry;
        EXPECT_EQ(Error::Get(), U32{Error::Ok});
        Error::Set(Error::NotFound);

        struct Worker
        {
            explicit Worker(U32 code)
                : m_Code(code)
            {
            }

            U32 m_Code;
            U32 m_Seen = 0;
            Vimble::Event m_Set;
            Vimble::Event m_Check;
        };
        Worker workers[] = {Worker(Error::TimeOut), Worker(Error::AccessDenied)};
        std::vector<std::thread> threads;
        for (Worker& worker : workers)
        {
            threads.emplace_back(
                [&worker]
                {
                    Error::Set(worker.m_Code);
                    worker.m_Set.Set();
                    worker.m_Check.Wait();
                    worker.m_Seen = Error::Get();
                });
        }
        // Every thread has set its code before any reads it back.
        for (Worker& worker : workers)
            worker.m_Set.Wait();
        for (Worker& worker : workers)
            worker.m_Check.Set();
        for (std::thread& thread : threads)
            thread.join();
        for (const Worker& worker : workers)
            EXPECT_EQ(worker.m_Seen, worker.m_Code);
        EXPECT_EQ(Error::Get(), U32{Error::NotFound});
        EXPECT_STREQ(Error::GetText(Error::nb_err_max), "NotFound");
    }
    // The process-wide code is back, untouched by the threads.
    EXPECT_EQ(Error::Get(), U32{Error::Conflict});
    Error::Clear();
}

TEST(ThreadRegistryTest, TheRegistryTakesTwoSlotsAndReportsWhenNoneIsLeft)
{
    Error error;
    Vimble::Tls tls;
    VimbleTest::MemorySystemScope memory;
    {
        ThreadRegistry registry;
        EXPECT_EQ(registry.GetThreadSlot(), 0);
        EXPECT_EQ(registry.GetErrorSlot(), 1);
    }
    // Both slots were given back.
    for (S32 slot = 0; slot < 7; ++slot)
        EXPECT_EQ(tls.AllocSlot(), slot);

    RecordingAssertHandler recorder;
    ThreadRegistry registry;
    EXPECT_EQ(recorder.Conditions(), std::vector<std::string>{"m_TlsIndexForError != Tls::VOID_INDEX"});
    EXPECT_EQ(registry.GetThreadSlot(), 7);
    // Without an error slot, error codes read Ok.
    Error::Set(Error::Corrupted);
    EXPECT_EQ(Error::Get(), U32{Error::Ok});
}
