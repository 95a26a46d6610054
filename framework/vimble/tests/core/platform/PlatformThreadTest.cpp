#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Platform = Vimble::Platform;
using Vimble::U32;

namespace
{
// A thread that counts until told to stop.
struct Counter
{
    std::atomic<U32> m_Count{0};
    std::atomic<bool> m_Stop{false};
    std::atomic<U32> m_ThreadId{0};

    static U32 Run(void* self)
    {
        auto* const counter = static_cast<Counter*>(self);
        counter->m_ThreadId = Platform::CurrentThreadId();
        while (!counter->m_Stop.load())
            counter->m_Count.fetch_add(1);
        return 0;
    }

    // Spins until the count has moved on from what it is now.
    void WaitForProgress() const
    {
        const U32 start = m_Count.load();
        while (m_Count.load() == start)
            Platform::YieldProcessor();
    }
};
} // namespace

TEST(PlatformThreadTest, ACreatedThreadRunsOnlyOnceResumed)
{
    Counter counter;
    U32 threadId = 0;
    Platform::ThreadHandle handle = Platform::CreateSuspendedThread(&Counter::Run, &counter, 65536, threadId);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(threadId, 0u);
    EXPECT_TRUE(Platform::IsThreadAlive(threadId));
    // Held at its start: a further suspend only counts.
    EXPECT_EQ(Platform::SuspendThread(handle), 1u);
    EXPECT_EQ(Platform::ResumeThread(handle), 2u);
    EXPECT_EQ(counter.m_ThreadId.load(), 0u);
    EXPECT_EQ(Platform::ResumeThread(handle), 1u);
    EXPECT_EQ(Platform::ResumeThread(handle), 0u);

    counter.WaitForProgress();
    EXPECT_EQ(counter.m_ThreadId.load(), threadId);
    counter.m_Stop = true;
    EXPECT_EQ(Platform::WaitForThread(handle, Platform::InfiniteWait), Platform::WaitResult::Signalled);
    EXPECT_EQ(Platform::WaitForThread(handle, 0), Platform::WaitResult::Signalled);
    EXPECT_TRUE(Platform::CloseThread(handle));
}

TEST(PlatformThreadTest, ASuspendedThreadStandsStillUntilEverySuspendIsResumed)
{
    Counter counter;
    U32 threadId = 0;
    Platform::ThreadHandle handle = Platform::CreateSuspendedThread(&Counter::Run, &counter, 0, threadId);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(Platform::ResumeThread(handle), 1u);
    counter.WaitForProgress();

    EXPECT_EQ(Platform::SuspendThread(handle), 0u);
    EXPECT_EQ(Platform::SuspendThread(handle), 1u);
    const U32 parkedAt = counter.m_Count.load();
    for (int i = 0; i < 100; ++i)
        Platform::YieldProcessor();
    EXPECT_EQ(counter.m_Count.load(), parkedAt);
    EXPECT_EQ(Platform::WaitForThread(handle, 1), Platform::WaitResult::TimedOut);

    EXPECT_EQ(Platform::ResumeThread(handle), 2u);
    EXPECT_EQ(counter.m_Count.load(), parkedAt);
    EXPECT_EQ(Platform::ResumeThread(handle), 1u);
    counter.WaitForProgress();

    counter.m_Stop = true;
    EXPECT_EQ(Platform::WaitForThread(handle, Platform::InfiniteWait), Platform::WaitResult::Signalled);
    // An ended thread is counted but not signalled.
    EXPECT_EQ(Platform::SuspendThread(handle), 0u);
    EXPECT_EQ(Platform::ResumeThread(handle), 1u);
    EXPECT_TRUE(Platform::CloseThread(handle));
}

TEST(PlatformThreadTest, AThreadThatSuspendsItselfWaitsForAnotherToResumeIt)
{
    struct Self
    {
        Platform::ThreadHandle m_Handle = nullptr;
        std::atomic<bool> m_Resumed{false};

        static U32 Run(void* argument)
        {
            auto* const self = static_cast<Self*>(argument);
            Platform::SuspendThread(self->m_Handle);
            self->m_Resumed = true;
            return 0;
        }
    } self;
    U32 threadId = 0;
    self.m_Handle = Platform::CreateSuspendedThread(&Self::Run, &self, 0, threadId);
    ASSERT_NE(self.m_Handle, nullptr);
    EXPECT_EQ(Platform::WaitForThread(self.m_Handle, 0), Platform::WaitResult::TimedOut);
    ASSERT_EQ(Platform::ResumeThread(self.m_Handle), 1u);
    // The count is 1 again once the thread has suspended itself.
    while (Platform::ResumeThread(self.m_Handle) != 1u)
        Platform::YieldProcessor();
    EXPECT_EQ(Platform::WaitForThread(self.m_Handle, Platform::InfiniteWait), Platform::WaitResult::Signalled);
    EXPECT_TRUE(self.m_Resumed);
    EXPECT_TRUE(Platform::CloseThread(self.m_Handle));
}

TEST(PlatformThreadTest, ClosingTheHandleLetsTheThreadRunOn)
{
    Counter counter;
    U32 threadId = 0;
    Platform::ThreadHandle handle = Platform::CreateSuspendedThread(&Counter::Run, &counter, 0, threadId);
    ASSERT_NE(handle, nullptr);
    Platform::ResumeThread(handle);
    EXPECT_TRUE(Platform::CloseThread(handle));
    counter.WaitForProgress();
    counter.m_Stop = true;
    while (Platform::IsThreadAlive(threadId))
        Platform::YieldProcessor();
}

TEST(PlatformThreadTest, WaitingForOneselfOrWithoutAHandleFails)
{
    Platform::ThreadHandle self = Platform::OpenCurrentThread();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(Platform::WaitForThread(self, 0), Platform::WaitResult::Failed);
    EXPECT_EQ(Platform::WaitForThread(nullptr, 0), Platform::WaitResult::Failed);
    EXPECT_EQ(Platform::SuspendThread(nullptr), Platform::SuspendFailed);
    EXPECT_EQ(Platform::ResumeThread(nullptr), Platform::SuspendFailed);
    EXPECT_FALSE(Platform::CloseThread(nullptr));
    EXPECT_TRUE(Platform::CloseThread(self));
}

TEST(PlatformThreadTest, ThreadLocalValuesArePerThreadAndReleasedWhenTheThreadEnds)
{
    static std::vector<void*> s_Released;
    s_Released.clear();
    const Platform::ThreadLocalKey key =
        Platform::CreateThreadLocalKey([](void* value) { s_Released.push_back(value); });
    ASSERT_NE(key, Platform::NoThreadLocalKey);
    int mine = 0;
    int theirs = 0;
    ASSERT_TRUE(Platform::SetThreadLocalValue(key, &mine));
    std::thread other(
        [&]
        {
            EXPECT_EQ(Platform::GetThreadLocalValue(key), nullptr);
            Platform::SetThreadLocalValue(key, &theirs);
        });
    other.join();
    std::thread withoutValue([] {});
    withoutValue.join();
    EXPECT_EQ(s_Released, std::vector<void*>{&theirs});
    EXPECT_EQ(Platform::GetThreadLocalValue(key), &mine);
    Platform::DeleteThreadLocalKey(key);
}
