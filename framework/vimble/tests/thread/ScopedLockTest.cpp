#include "vimble/thread/ScopedLock.h"

#include "vimble/thread/CriticalSection.h"
#include "vimble/thread/SpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

template <typename LockType> class ScopedLockTest : public ::testing::Test
{
};

using GuardedLocks = ::testing::Types<Vimble::CriticalSection, Vimble::SpinLock>;
TYPED_TEST_SUITE(ScopedLockTest, GuardedLocks);

TYPED_TEST(ScopedLockTest, HoldsTheLockForItsScope)
{
    TypeParam lock;
    {
        Vimble::ScopedLock<TypeParam> guard(lock);
        EXPECT_EQ(lock.GetHoldCount(), 1);
    }
    EXPECT_EQ(lock.GetHoldCount(), 0);
}

TYPED_TEST(ScopedLockTest, SerialisesThreadsThatShareTheLock)
{
    constexpr int ThreadCount = 4;
    constexpr int Rounds = 20000;
    TypeParam lock;
    int counter = 0; // deliberately not atomic: the lock guards it
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < Rounds; ++i)
                {
                    Vimble::ScopedLock<TypeParam> guard(lock);
                    ++counter;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, ThreadCount * Rounds);
    EXPECT_EQ(lock.GetHoldCount(), 0);
}
