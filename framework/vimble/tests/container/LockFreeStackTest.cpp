#include "vimble/container/LockFreeStack.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Stack = LockFreeStack<U64>;
using Dispenser = Stack::Dispenser;
} // namespace

TEST(LockFreeStackTest, PopsTheLastValuePushedFirst)
{
    MemorySystemScope memory;
    Dispenser dispenser;
    Stack stack;
    EXPECT_EQ(stack.GetDispenser(), &dispenser);

    U64 value = 7;
    EXPECT_FALSE(stack.Pop(value));
    EXPECT_EQ(value, 7u);

    EXPECT_TRUE(stack.Push(1));
    EXPECT_TRUE(stack.Push(2));
    EXPECT_EQ(stack.GetCount(), 2);
    EXPECT_TRUE(stack.Pop(value));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(stack.Pop(value));
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(stack.Pop(value));
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(stack.GetCount(), 0);
    EXPECT_EQ(dispenser.GetFreeCount(), 2);
}

TEST(LockFreeStackTest, TakesItsNodesFromTheGivenDispenserAndGivesThemBackWhenDestroyed)
{
    MemorySystemScope memory;
    Dispenser global;
    RecordingAssertHandler secondDispenser; // a second dispenser of the type is reported
    Dispenser own(4);
    secondDispenser.Clear();
    {
        Stack stack(&own);
        EXPECT_EQ(stack.GetDispenser(), &own);
        for (U64 value : {10u, 20u, 30u})
            EXPECT_TRUE(stack.Push(value));
        EXPECT_EQ(own.GetFreeCount(), 1);
        EXPECT_EQ(global.GetFreeCount(), 0);
    }
    EXPECT_EQ(own.GetFreeCount(), 4);
    EXPECT_EQ(secondDispenser.Count(), 0u);
}

TEST(LockFreeStackTest, APushWithoutNodeStoresNothing)
{
    MemorySystemScope memory;
    RecordingAllocator failing;
    Dispenser dispenser(0, &failing);
    Stack stack;
    failing.FailNext(1);
    EXPECT_FALSE(stack.Push(5));
    EXPECT_EQ(stack.GetCount(), 0);
    U64 value = 0;
    EXPECT_FALSE(stack.Pop(value));

    Dispenser::Node* const node = dispenser.Alloc();
    ASSERT_NE(node, nullptr);
    dispenser.Free(node);
    EXPECT_TRUE(stack.Push(6));
    EXPECT_TRUE(stack.Pop(value));
    EXPECT_EQ(value, 6u);
}

TEST(LockFreeStackTest, APushBeyondThePreAllocatedNodesIsReportedAndStoresNothing)
{
    MemorySystemScope memory;
    Dispenser dispenser(1);
    Stack stack;
    EXPECT_TRUE(stack.Push(1));
    {
        RecordingAssertHandler recorder;
        EXPECT_FALSE(stack.Push(2));
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{" / Pre-allocated dispenser setting too small"}));
    }
    EXPECT_EQ(stack.GetCount(), 1);
}

TEST(LockFreeStackTest, AStackWithoutDispenserIsReportedAndStaysEmpty)
{
    RecordingAssertHandler recorder;
    Stack stack;
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"m_pDispenser != 0 / A lock-free stack needs a node dispenser"}));
    EXPECT_FALSE(stack.Push(1));
    U64 value = 3;
    EXPECT_FALSE(stack.Pop(value));
    EXPECT_EQ(value, 3u);
}

// Every thread pushes its own values, each followed by a pop of whatever is on
// top. In the end the values popped and the values left are every value pushed,
// each exactly once. A thread holds at most one node at any time (the one it
// pushes, or the one it popped), so as many nodes as threads must do: the
// dispenser is pre-allocated with exactly that many, or makes no more than that.
TEST(LockFreeStackTest, ThreadsPushingAndPoppingAtOnceNeitherLoseNorDuplicateAValue)
{
    constexpr U32 ThreadCount = 16;
    struct Case
    {
        U32 preAllocated;
        U32 pushesPerThread;
    };
    // One node per thread, reused a million times each; nodes made on demand.
    for (const Case c : {Case{ThreadCount, 1000000}, Case{0, 100000}})
    {
        SCOPED_TRACE(c.preAllocated);
        const U32 PushesPerThread = c.pushesPerThread;
        const U64 ValueCount = U64{ThreadCount} * PushesPerThread;
        MemorySystemScope memory;
        Dispenser dispenser(c.preAllocated);
        std::vector<std::vector<U64>> popped(ThreadCount);
        {
            Stack stack;
            std::latch start(ThreadCount);
            std::vector<std::thread> threads;
            for (U32 thread = 0; thread < ThreadCount; ++thread)
                threads.emplace_back(
                    [&, thread]
                    {
                        popped[thread].reserve(PushesPerThread);
                        start.arrive_and_wait();
                        for (U64 push = 0; push < PushesPerThread; ++push)
                        {
                            stack.Push(1 + thread * U64{PushesPerThread} + push);
                            U64 value = 0;
                            if (stack.Pop(value))
                                popped[thread].push_back(value);
                        }
                    });
            for (std::thread& thread : threads)
                thread.join();
            EXPECT_EQ(stack.GetCount(), 0);
            for (U64 value = 0; stack.Pop(value);)
                popped[0].push_back(value);
        }

        std::vector<U8> seen(ValueCount + 1, 0);
        U64 count = 0;
        U64 sum = 0;
        U64 duplicates = 0;
        for (const std::vector<U64>& values : popped)
        {
            for (U64 value : values)
            {
                ASSERT_TRUE(value >= 1 && value <= ValueCount) << value;
                duplicates += seen[value]++ != 0;
                ++count;
                sum += value;
            }
        }
        EXPECT_EQ(count, ValueCount);
        EXPECT_EQ(duplicates, 0u);
        EXPECT_EQ(sum, ValueCount * (ValueCount + 1) / 2);
        if (c.preAllocated != 0)
            EXPECT_EQ(dispenser.GetFreeCount(), static_cast<S32>(ThreadCount));
        else
            EXPECT_LE(dispenser.GetFreeCount(), static_cast<S32>(ThreadCount));
    }
}
